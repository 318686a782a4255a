/*
 * Maps a star's colour to its sprite and runs its two pulses. Awake caches the node's button and
 * image, and SetColor paints through that cached image. Both pulses share one tween handle, so
 * starting either kills the other, and turning either off stops whichever is running and restores
 * full scale.
 */
#include "board/Star.h"

#include "app/Layers.h"
#include "board/BoardRecord.h"
#include "board/StarGameMainView.h"
#include "toolkit/Node.h"
#include "toolkit/Scene.h"

namespace gp {

const char* StarSpriteName(StarColorEnum color) {
    switch (color) {
        case StarColorEnum::RED: return "kuai_05";
        case StarColorEnum::GREEN: return "kuai_01";
        case StarColorEnum::YELLOW: return "kuai_02";
        case StarColorEnum::BLUE: return "kuai_03";
        case StarColorEnum::PURPLE: return "kuai_04";
        case StarColorEnum::MAX: break;
    }
    return "";
}

// BLUE gives "Image/star/kuai_03"; MAX has no name, so the result stays empty instead of becoming
// a bare folder path.
std::string StarSpritePath(StarColorEnum color) {
    std::string name = StarSpriteName(color);
    return name.empty() ? std::string() : "Image/star/" + name;
}

void Star::Awake() {
    m_btn = GetNode().GetComponent<tk::Button>();
    m_image = GetNode().GetComponent<tk::Image>();
    m_rectTran = &GetNode();
}

// The view can be gone before its stars, so Instance is checked first.
void Star::OnDestroy() {
    if (auto* view = StarGameMainView::Instance.Get()) std::erase(view->tipList, this);
}

tk::Button* Star::GetButton() {
    if (!m_btn) m_btn = GetNode().GetComponent<tk::Button>();
    return m_btn;
}

// The colour is stored even when it has no sprite or the image is not cached yet; the picture then
// stays as it was.
void Star::SetColor(StarColorEnum color) {
    m_color = color;
    std::string sprite = StarSpritePath(color);
    if (!sprite.empty() && m_image) m_image->sprite = sprite;
    GetScene().MarkDirty();
}

void Star::ShowStarTip(bool isShow) {
    if (isShow) {
        tween.Kill();
        tween = GetScene().Tweens().Scale(GetNode(), 0.9f, 0.6f).SetLoops(-1, tk::LoopType::Yoyo);
        return;
    }
    GetNode().localScale = {1, 1, 1};
    tween.Kill();
}

void Star::StarTip(bool isShow) {
    tk::Node* kuang = GetNode().Find("kuang");
    if (isShow) {
        if (kuang) kuang->SetActive(true);
        tween.Kill();
        tween = GetScene().Tweens().Scale(GetNode(), 1.1f, 0.6f).SetLoops(-1, tk::LoopType::Yoyo);
        auto* layer = GetNode().GetComponent<tk::Canvas>();
        // A canvas may remain from an earlier highlight when keepRaisedLayers spared it, so one is
        // added only if none is found.
        if (!layer) layer = &GetNode().AddComponent<tk::Canvas>();
        layer->overrideSorting = true;
        layer->sortingOrder = kRaisedStarLayer;
        return;
    }
    if (kuang) kuang->SetActive(false);
    GetNode().localScale = {1, 1, 1};
    tween.Kill();
    if (!BoardRecord::keepRaisedLayers) {
        if (auto* layer = GetNode().GetComponent<tk::Canvas>()) layer->Destroy();
    }
}

}  // namespace gp
