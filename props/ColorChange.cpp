// The colour change: arming selects a random star and opens the colour picker beside it, a
// tap moves the selection, a picker button recolours the selected star and spends one.
// Also the picker itself: built once, sized for the colours of the board before it opens.
//
// Picker geometry is worked out in a frame centred on the board (the picker's parent), so
// the placing rules read in the board's own units whatever the board's place on screen.
#include <algorithm>

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/T.h"
#include "board/BoardKeys.h"
#include "board/StarGameMainView.h"
#include "board/rules/PropRules.h"
#include "platform/core/PrefStore.h"
#include "props/PropBar.h"

namespace gp {

namespace {
constexpr float kPickerBesideStar = 80;
constexpr float kPickerTopLimit = 400;
constexpr float kPickerDrop = 300;
constexpr float kChoiceSettle = 0.2f;
constexpr float kCloseShift = 30;
constexpr float kButtonGap = 8;
constexpr float kButtonMaxSize = 96;

const char* ColorName(StarColorEnum color) {
    switch (color) {
        case StarColorEnum::RED: return "RED";
        case StarColorEnum::GREEN: return "GREEN";
        case StarColorEnum::YELLOW: return "YELLOW";
        case StarColorEnum::BLUE: return "BLUE";
        case StarColorEnum::PURPLE: return "PURPLE";
        case StarColorEnum::MAX: break;
    }
    return "MAX";
}

// All five colours are in play: a special board, or before the first regular board.
bool FiveColourMode(const StarGameMainView& v) {
    return v.isspecillevel || plat::Get(Svc().prefs, kFirstSpecialShownKey, "") != "ok";
}

// The highest colour button the board can use.
int LastButtonFor(const StarGameMainView& v) {
    return rules::LastPickerColor(v.m_context ? v.m_context->level : 1, FiveColourMode(v));
}
}  // namespace

void StarGameMainView::ChangeColor() {
    if (!propBar->PropGate(PropKind::ColorChange)) return;
    for (auto& row : starsArr) {
        for (Star* s : row) {
            if (s) s->ShowStarTip(false);
        }
    }
    // With the pulses gone the list goes too, or the hint could not come back on this board.
    tipList.clear();
    propBar->DisarmHammer();
    propBar->EndStartGuide();

    isChange = !isChange;
    if (!isChange) {
        if (propBar->AllColorS) propBar->AllColorS->SetActive(false);
        if (Star* selected = propBar->forwardStar.Get()) selected->StarTip(false);
        return;
    }
    // The first two columns only when nothing stands in the others.
    Star* star = propBar->RandomStar(2);
    if (!star) {
        spdlog::info("colour change: no star to select; not armed");
        isChange = false;
        return;
    }
    MoveChangeColorPos();
    if (propBar->AllColorS) propBar->AllColorS->SetActive(true);
    propBar->forwardStar = star->GetHandle<Star>();
    ChangeStarJudgePos(*star);
    star->StarTip(true);
}

void StarGameMainView::OnClickChangeColor(Star& star) {
    Star* selected = propBar->forwardStar.Get();
    if (!selected || selected->m_x != star.m_x || selected->m_y != star.m_y) {
        if (selected) selected->StarTip(false);
        propBar->forwardStar = star.GetHandle<Star>();
        star.StarTip(true);
    }
    ChangeStarJudgePos(star);
    propBar->changeColor = star.GetHandle<Star>();
}

void StarGameMainView::ChangeStarJudgePos(Star& star) {
    if (propBar->AllColorS && propBar->AllColorS->Parent()) {
        tk::Vec3 p = propBar->AllColorS->Parent()->WorldToLocal(star.GetNode().WorldPosition());
        p.x += kPickerBesideStar;
        propBar->AllColorS->localPosition = p;
        if (p.y > kPickerTopLimit) {
            p.y -= kPickerDrop;
            propBar->AllColorS->localPosition = p;
        }
        int level = m_context ? m_context->level : 1;
        if (isspecillevel || isfirstspicellevel || level > 4) {
            if (p.x > 200) p.x -= 250;
            else if (p.x < -200) p.x += 250;
        } else {
            if (p.x > 400) p.x -= 80;
            else if (p.x < -400) p.x += 80;
        }
        propBar->AllColorS->localPosition = p;
    }
    propBar->changeColor = star.GetHandle<Star>();

    // Every colour in play but the star's own; a colour outside the board's leaves them be.
    int last = LastButtonFor(*this);
    std::vector<int> choices = rules::RecolorChoices(static_cast<int>(star.m_color), last);
    if (!choices.empty()) {
        for (int b = 0; b <= last && b < static_cast<int>(propBar->changeStarList.size()); ++b) {
            const bool offered = std::ranges::find(choices, b) != choices.end();
            propBar->changeStarList[static_cast<std::size_t>(b)]->SetActive(offered);
        }
    }
    LayoutColorButtons();
}

void StarGameMainView::SeletColor(Star& button) {
    Star* target = propBar->changeColor.Get();
    // A selection lost to another removal or to the end of the board: nothing to recolour.
    if (!isChange || !target || isGameOver) {
        propBar->DisarmColorChange();
        return;
    }
    T.PlaySound("mofa");
    propBar->m_changeColor = button.m_color;
    if (propBar->AllColorS) propBar->AllColorS->SetActive(false);
    isChange = false;
    StopHint();
    target->SetColor(propBar->m_changeColor);
    if (tk::Node* box = target->GetNode().Find("Box1")) {
        if (auto* image = box->GetComponent<tk::Image>()) {
            image->sprite = std::string("Image/JD/") + ColorName(propBar->m_changeColor);
        }
    }
    target->StarTip(false);
    StartCheck(kChoiceSettle);
    propBar->forwardStar = {};
    propBar->changeColor = {};

    propBar->SpendProp(PropKind::ColorChange);
    T.ReportUse(Info(PropKind::ColorChange).itemName, "1", "0", std::to_string(T.level), "0");
    AddMeiRiRenWu(5);
}

// --- the picker

void StarGameMainView::BuildColorPicker() {
    if (!propBar->AllColorS || !propBar->allcolorBG || !propBar->changeStarRoot) return;
    for (tk::Node* old : propBar->changeStarList) old->Destroy();
    propBar->changeStarList.clear();
    for (int i = 0; i < 5; ++i) {
        if (!propBar->starTemplate1) break;
        tk::Node& node = GetScene().Instantiate(propBar->starTemplate1, *propBar->changeStarRoot);
        node.SetActive(true);
        node.localScale = {1, 1, 1};
        node.rotationZ = 0;
        node.localPosition = {};
        node.SetName(ColorName(StarColorEnum(i)));
        Star& star = node.AddComponent<Star>();
        // The picker is hidden, so the star has not woken yet: give it its parts now.
        star.m_image = node.GetComponent<tk::Image>();
        star.m_rectTran = &node;
        star.SetColor(StarColorEnum(i));
        if (auto* b = star.GetButton()) {
            b->AddListener([this, handle = star.GetHandle<Star>()] {
                if (Star* s = handle.Get()) SeletColor(*s);
            });
        }
        propBar->changeStarList.push_back(&node);
    }
    propBar->AllColorS->SetActive(false);
    // The design sizes, recorded once: later board set-ups resize from them.
    if (propBar->AllColorSX == 0) {
        propBar->AllColorSX = propBar->allcolorBG->size.x;
        propBar->AllColorSY = propBar->allcolorBG->size.y;
        propBar->changeStarRootOrigin = propBar->changeStarRoot->localPosition;
        if (propBar->closerAllS) propBar->closerAllSOrigin = propBar->closerAllS->localPosition;
    }
    LayoutColorButtons();
}

void StarGameMainView::ResetChangeColor() {
    if (!propBar->allcolorBG || !propBar->changeStarRoot) return;
    propBar->allcolorBG->size = {propBar->AllColorSX, propBar->AllColorSY};
    propBar->changeStarRoot->size = {propBar->AllColorSX, propBar->AllColorSY};
    propBar->changeStarRoot->localPosition = propBar->changeStarRootOrigin;
    if (propBar->closerAllS) propBar->closerAllS->localPosition = propBar->closerAllSOrigin;
    for (tk::Node* b : propBar->changeStarList) b->SetActive(true);
}

void StarGameMainView::MoveChangeColorPos() {
    ResetChangeColor();
    if (!propBar->allcolorBG || !propBar->changeStarRoot) return;
    float pickerWidth = propBar->AllColorSX;
    float rowWidth = 0.75f * propBar->AllColorSX;
    float shift = 10;
    int last = LastButtonFor(*this);
    if (FiveColourMode(*this)) {
        shift = 15;
    } else if (last == 2) {
        pickerWidth = 0.5f * propBar->AllColorSX;
        rowWidth = 0.3f * propBar->AllColorSX;
    } else if (last == 3) {
        pickerWidth = 0.75f * propBar->AllColorSX;
        rowWidth = 0.5f * propBar->AllColorSX;
    }
    for (int b = last + 1; b < static_cast<int>(propBar->changeStarList.size()); ++b) {
        propBar->changeStarList[static_cast<std::size_t>(b)]->SetActive(false);
    }
    propBar->allcolorBG->size = {pickerWidth, propBar->AllColorSY};
    propBar->changeStarRoot->size = {rowWidth, propBar->AllColorSY};
    propBar->changeStarRoot->localPosition = propBar->changeStarRootOrigin + tk::Vec3{shift, 0, 0};
    if (propBar->closerAllS) {
        // The close control keeps to the picker's right edge as the picker narrows.
        float edge = (propBar->AllColorSX - pickerWidth) / 2;
        propBar->closerAllS->localPosition = propBar->closerAllSOrigin + tk::Vec3{kCloseShift - edge, 0, 0};
    }
    LayoutColorButtons();
}

void StarGameMainView::LayoutColorButtons() {
    if (!propBar->changeStarRoot) return;
    std::vector<tk::Node*> shown;
    for (tk::Node* b : propBar->changeStarList) {
        if (b->ActiveSelf()) shown.push_back(b);
    }
    if (shown.empty()) return;
    float width = propBar->changeStarRoot->size.x;
    float slot = width / static_cast<float>(shown.size());
    float side = std::min(kButtonMaxSize, slot - kButtonGap);
    for (std::size_t k = 0; k < shown.size(); ++k) {
        shown[k]->localPosition = {-width / 2 + slot * (static_cast<float>(k) + 0.5f), 0, 0};
        shown[k]->size = {side, side};
    }
    GetScene().MarkDirty();
}

}  // namespace gp
