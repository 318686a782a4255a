/*
 * Timed pieces for panels: a countdown before a close button appears, a tip that rises and fades,
 * and a drawing layer for a node. The countdown is a coroutine that picks up again after each
 * wait, while the tip is a tween chain that the scene runs without further help from the caller.
 * The parts of a CloseReveal are optional and are checked before use.
 */
#include "app/PanelParts.h"

#include "app/Layers.h"
#include "app/PanelLoader.h"
#include "toolkit/Node.h"

namespace gp {

namespace {
constexpr float kRevealStep = 1;
constexpr float kCloseFade = 1;
constexpr float kTipWait = 1;
constexpr float kTipFade = 1;
constexpr float kTipRise = 2;  // world units
constexpr float kTipLinger = 2;

void ShowDigit(const CloseReveal& r, int value) {
    if (r.djs) {
        r.djs->GetNode().SetActive(true);
        // The digits run from 1 to 3 and the array from 0, so 3 takes sprites[2] and 1 takes
        // sprites[0]; a value of 0 would fall outside it.
        r.djs->sprite = r.sprites[static_cast<std::size_t>(value - 1)];
    }
    if (r.digit) r.digit->text = std::to_string(value);
}
}  // namespace

void HideClose(const CloseReveal& r) {
    if (r.close) r.close->SetActive(false);
    if (r.djs) r.djs->GetNode().SetActive(false);
}

// Taken by value because the coroutine outlives the call: a reference to the caller's struct could
// dangle after the first wait. The nodes it points to must last until the end.
tk::Sequence RevealClose(CloseReveal r) {
    tk::CanvasGroup* fade = nullptr;
    if (r.close) {
        if (r.fadeIn) {
            fade = r.close->GetComponent<tk::CanvasGroup>();
            if (!fade) fade = &r.close->AddComponent<tk::CanvasGroup>();
            // Cleared before the countdown, so the button is already transparent when it is
            // activated and the fade to 1 starts from nothing.
            fade->alpha = 0;
        }
        r.close->SetActive(false);
    }
    for (int value = 3; value >= 1; --value) {
        ShowDigit(r, value);
        co_await tk::Wait(kRevealStep);
    }
    if (r.djs) r.djs->GetNode().SetActive(false);
    if (r.close) {
        r.close->SetActive(true);
        if (fade) r.close->GetScene().Tweens().Fade(*fade, 1, kCloseFade);
    }
}

void FloatTip(const tk::Template& tip, tk::Node& parent) {
    if (!tip) return;
    tk::Node& copy = parent.GetScene().Instantiate(tip, parent);
    auto* group = copy.GetComponent<tk::CanvasGroup>();
    if (!group) group = &copy.AddComponent<tk::CanvasGroup>();
    // Only words: a tip never takes the press meant for the button under it.
    group->blocksRaycasts = false;
    float risenY = copy.WorldPosition().y + kTipRise;
    auto& tweens = parent.GetScene().Tweens();
    // Join runs the rise beside the fade just appended, so the whole chain takes 1 + 1 + 2 = 4 s.
    tweens.MakeChain()
        .AppendInterval(kTipWait)
        .Append(tweens.Fade(*group, 0, kTipFade))
        .Join(tweens.MoveWorldY(copy, risenY, kTipFade))
        .AppendInterval(kTipLinger)
        .AppendCallback([handle = copy.GetHandle()] {
            // Held by handle because the copy may already be gone when the chain ends; Get then
            // gives null.
            if (auto* node = handle.Get()) node->Destroy();
        });
}

void OwnLayer(tk::Node& node, int order) {
    auto& layer = node.AddComponent<tk::Canvas>();
    layer.overrideSorting = true;
    layer.sortingOrder = order;
    // A layer below kPanelLayer keeps its place among its siblings when shown.
    if (order >= kPanelLayer) RaiseWhenShownOn(node);
}

}  // namespace gp
