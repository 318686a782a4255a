// The colour change, a PropBar operation: arming selects a random star and opens the colour
// picker beside it, a tap moves the selection, a picker button recolours the selected star and
// spends one.
// Also the picker itself: built once, sized for the colours of the board before it opens.
//
// Picker geometry is worked out in a frame centred on the board (the picker's parent), so
// the placing rules read in the board's own units whatever the board's place on screen.
#include <algorithm>

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/T.h"
#include "app/TaskFeed.h"
#include "board/BoardKeys.h"
#include "board/Star.h"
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
bool FiveColourMode(const GameBoard& v) {
    return v.isspecillevel || plat::Get(Svc().prefs, kFirstSpecialShownKey, "") != "ok";
}

// The highest colour button the board can use.
int LastButtonFor(const GameBoard& v) {
    return rules::LastPickerColor(v.Level(), FiveColourMode(v));
}
}  // namespace

void PropBar::ChangeColor() {
    GameBoard& board = *gameBoard;
    if (!PropGate(PropKind::ColorChange)) return;
    for (int y = 0; y < GameBoard::kRows; ++y) {
        for (int x = 0; x < GameBoard::kColumns; ++x) {
            if (Star* s = board.StarAt(x, y)) s->ShowStarTip(false);
        }
    }
    // With the pulses gone the list goes too, or the hint could not come back on this board.
    board.ForgetHint();
    DisarmHammer();
    EndStartGuide();

    board.isChange = !board.isChange;
    if (!board.isChange) {
        if (AllColorS) AllColorS->SetActive(false);
        if (Star* selected = forwardStar.Get()) selected->StarTip(false);
        return;
    }
    // The first two columns only when nothing stands in the others.
    Star* star = RandomStar(2);
    if (!star) {
        spdlog::info("colour change: no star to select; not armed");
        board.isChange = false;
        return;
    }
    MoveChangeColorPos();
    if (AllColorS) AllColorS->SetActive(true);
    forwardStar = star->GetHandle<Star>();
    ChangeStarJudgePos(*star);
    star->StarTip(true);
}

void PropBar::OnClickChangeColor(Star& star) {
    Star* selected = forwardStar.Get();
    if (!selected || selected->m_x != star.m_x || selected->m_y != star.m_y) {
        if (selected) selected->StarTip(false);
        forwardStar = star.GetHandle<Star>();
        star.StarTip(true);
    }
    ChangeStarJudgePos(star);
    changeColor = star.GetHandle<Star>();
}

void PropBar::ChangeStarJudgePos(Star& star) {
    const GameBoard& board = *gameBoard;
    if (AllColorS && AllColorS->Parent()) {
        tk::Vec3 p = AllColorS->Parent()->WorldToLocal(star.GetNode().WorldPosition());
        p.x += kPickerBesideStar;
        AllColorS->localPosition = p;
        if (p.y > kPickerTopLimit) {
            p.y -= kPickerDrop;
            AllColorS->localPosition = p;
        }
        int level = board.Level();
        if (board.isspecillevel || board.isfirstspicellevel || level > 4) {
            if (p.x > 200) p.x -= 250;
            else if (p.x < -200) p.x += 250;
        } else {
            if (p.x > 400) p.x -= 80;
            else if (p.x < -400) p.x += 80;
        }
        AllColorS->localPosition = p;
    }
    changeColor = star.GetHandle<Star>();

    // Every colour in play but the star's own; a colour outside the board's leaves them be.
    int last = LastButtonFor(board);
    std::vector<int> choices = rules::RecolorChoices(static_cast<int>(star.m_color), last);
    if (!choices.empty()) {
        for (int b = 0; b <= last && b < static_cast<int>(changeStarList.size()); ++b) {
            const bool offered = std::ranges::find(choices, b) != choices.end();
            changeStarList[static_cast<std::size_t>(b)]->SetActive(offered);
        }
    }
    LayoutColorButtons();
}

void PropBar::SeletColor(Star& button) {
    GameBoard& board = *gameBoard;
    Star* target = changeColor.Get();
    // A selection lost to another removal or to the end of the board: nothing to recolour.
    if (!board.isChange || !target || board.isGameOver) {
        DisarmColorChange();
        return;
    }
    T.PlaySound("mofa");
    m_changeColor = button.m_color;
    if (AllColorS) AllColorS->SetActive(false);
    board.isChange = false;
    board.StopHint();
    target->SetColor(m_changeColor);
    if (tk::Node* box = target->GetNode().Find("Box1")) {
        if (auto* image = box->GetComponent<tk::Image>()) {
            image->sprite = std::string("Image/JD/") + ColorName(m_changeColor);
        }
    }
    target->StarTip(false);
    board.StartCheck(kChoiceSettle);
    forwardStar = {};
    changeColor = {};

    SpendProp(PropKind::ColorChange);
    T.ReportUse(Info(PropKind::ColorChange).itemName, "1", "0", std::to_string(T.level), "0");
    AddMeiRiRenWu(5);
}

// --- the picker

void PropBar::BuildColorPicker() {
    if (!AllColorS || !allcolorBG || !changeStarRoot) return;
    for (tk::Node* old : changeStarList) old->Destroy();
    changeStarList.clear();
    for (int i = 0; i < 5; ++i) {
        if (!starTemplate1) break;
        tk::Node& node = GetScene().Instantiate(starTemplate1, *changeStarRoot);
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
        changeStarList.push_back(&node);
    }
    AllColorS->SetActive(false);
    // The design sizes, recorded once: later board set-ups resize from them.
    if (AllColorSX == 0) {
        AllColorSX = allcolorBG->size.x;
        AllColorSY = allcolorBG->size.y;
        changeStarRootOrigin = changeStarRoot->localPosition;
        if (closerAllS) closerAllSOrigin = closerAllS->localPosition;
    }
    LayoutColorButtons();
}

void PropBar::ResetChangeColor() {
    if (!allcolorBG || !changeStarRoot) return;
    allcolorBG->size = {AllColorSX, AllColorSY};
    changeStarRoot->size = {AllColorSX, AllColorSY};
    changeStarRoot->localPosition = changeStarRootOrigin;
    if (closerAllS) closerAllS->localPosition = closerAllSOrigin;
    for (tk::Node* b : changeStarList) b->SetActive(true);
}

void PropBar::MoveChangeColorPos() {
    ResetChangeColor();
    if (!allcolorBG || !changeStarRoot) return;
    float pickerWidth = AllColorSX;
    float rowWidth = 0.75f * AllColorSX;
    float shift = 10;
    int last = LastButtonFor(*gameBoard);
    if (FiveColourMode(*gameBoard)) {
        shift = 15;
    } else if (last == 2) {
        pickerWidth = 0.5f * AllColorSX;
        rowWidth = 0.3f * AllColorSX;
    } else if (last == 3) {
        pickerWidth = 0.75f * AllColorSX;
        rowWidth = 0.5f * AllColorSX;
    }
    for (int b = last + 1; b < static_cast<int>(changeStarList.size()); ++b) {
        changeStarList[static_cast<std::size_t>(b)]->SetActive(false);
    }
    allcolorBG->size = {pickerWidth, AllColorSY};
    changeStarRoot->size = {rowWidth, AllColorSY};
    changeStarRoot->localPosition = changeStarRootOrigin + tk::Vec3{shift, 0, 0};
    if (closerAllS) {
        // The close control keeps to the picker's right edge as the picker narrows.
        float edge = (AllColorSX - pickerWidth) / 2;
        closerAllS->localPosition = closerAllSOrigin + tk::Vec3{kCloseShift - edge, 0, 0};
    }
    LayoutColorButtons();
}

void PropBar::LayoutColorButtons() {
    if (!changeStarRoot) return;
    std::vector<tk::Node*> shown;
    for (tk::Node* b : changeStarList) {
        if (b->ActiveSelf()) shown.push_back(b);
    }
    if (shown.empty()) return;
    float width = changeStarRoot->size.x;
    float slot = width / static_cast<float>(shown.size());
    float side = std::min(kButtonMaxSize, slot - kButtonGap);
    for (std::size_t k = 0; k < shown.size(); ++k) {
        shown[k]->localPosition = {-width / 2 + slot * (static_cast<float>(k) + 0.5f), 0, 0};
        shown[k]->size = {side, side};
    }
    GetScene().MarkDirty();
}

}  // namespace gp
