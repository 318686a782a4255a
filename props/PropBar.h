// The prop bar, a component of its own on the game view's object ("StarGameMainView"): the
// four buttons with their count texts, video badges (AD, shown while a stock is empty) and
// count badges (ADBG), their restock countdowns, which offer panels have been made, the stars
// an armed hammer or colour change holds, the colour picker and the reset's lock. It is
// filled while the view's template is built (props/PropBarLayout.cpp).
//
// The stock display, the common gate, disarming, the random target and the four props (hammer,
// bomb, reset, colour change) are its own operations; they reach the board only through the
// view's public operations (StarAt, ColorGrid, TakeCell, SwapCells, CommitRemoval, StopHint,
// StartCheck, DelayDestoryStar, OpenBoxPanel and the flags isCanClick, chuizi, isChange). The
// board hands it the taps of an armed prop through the view's OnClickChuiZi and
// OnClickChangeColor.
#pragma once

#include <array>
#include <vector>

#include "board/Star.h"
#include "board/StarGameMainView.h"
#include "props/PropKind.h"
#include "toolkit/Component.h"
#include "toolkit/Components.h"
#include "toolkit/Sequence.h"

namespace gp {

class PropCountdown;

class PropBar : public tk::Component {
public:
    // The bar's own operations: a prop's stock changed by one (stored, shown, and its restock
    // countdown started or stopped to match), the count shown, the restock countdown kept
    // running exactly while the stock is below 1, the first-use tip, the offer panel.
    void AddOne(PropKind kind);
    void SpendProp(PropKind kind);
    void ShowPropCount(PropKind kind);
    void SyncRestock(PropKind kind);
    // The first press of a prop ever shows its tip instead; true when it did.
    bool ShowFirstUseTip(PropKind kind);
    // The offer panel of an empty prop: made on first use, opened again afterwards.
    void OpenOfferPanel(PropKind kind);

    // The common gate of the four buttons: the board takes presses, the first-use tip has
    // shown, no level pass is under way and the prop is in stock (else its offer panel).
    bool PropGate(PropKind kind);
    // Disarming; a removal that takes an armed prop's star disarms that prop.
    void DisarmHammer();
    void DisarmColorChange();
    void ReleaseTakenStar(Star& star);
    // A random occupied cell's star from `fromColumn` on; null on an empty board.
    Star* RandomStar(int fromColumn);
    // The end of the start guide, at the first use of any prop.
    void EndStartGuide();
    // The reset button: every star changes places with another in random pairs; a 2-second
    // lock (NowExchange) keeps a second reset from starting while they move.
    void ExchangeStar();
    void NowExchange();
    // The hammer button (arming on a random star, or disarming) and a tap while it is armed:
    // it moves to the tapped star, and strikes on a tap of its target.
    void DeleteStarBtn();
    void OnClickChuiZi(Star& star);
    // The colour change button, a tap while it is armed, and its picker: placing it beside the
    // star, applying a colour, sizing it for the board.
    void ChangeColor();
    void OnClickChangeColor(Star& star);
    void ChangeStarJudgePos(Star& star);
    void SeletColor(Star& star);
    void MoveChangeColorPos();
    void ResetChangeColor();
    // The picker's colour buttons, made when the view is entered.
    void BuildColorPicker();
    // The bomb button: every star of the most numerous colour goes, scored like a tap's removal.
    void ZDStarBtnVoid();

    // The game view on the same object.
    StarGameMainView* view = nullptr;
    // hammer and bomb
    tk::Handle<Star> chuiziDaoJu;
    tk::Node* chuiziDJ = nullptr;
    std::vector<Star*> greenList, yellowList, blueList, purpleList, redList;
    tk::Template Bao;
    // colour change
    tk::Handle<Star> forwardStar;
    tk::Handle<Star> changeColor;
    StarColorEnum m_changeColor = StarColorEnum::RED;
    tk::Node* AllColorS = nullptr;
    tk::Node* allcolorBG = nullptr;
    tk::Node* changeStarRoot = nullptr;
    std::vector<tk::Node*> changeStarList;
    tk::Node* closerAllS = nullptr;
    tk::Template starTemplate1;
    float AllColorSX = 0;
    float AllColorSY = 0;
    tk::Vec3 changeStarRootOrigin{};
    tk::Vec3 closerAllSOrigin{};
    // reset
    std::vector<Star*> randomStarPool;
    bool isNowExchangeStar = false;
    // the first-use tip
    tk::Node* daoJuTip = nullptr;
    // prop bar: counts, video badges (AD) and count badges (ADBG)
    tk::Text* changeColorText = nullptr;
    tk::Text* exchangeStarText = nullptr;
    tk::Text* deleteStarText = nullptr;
    tk::Text* zdStarText = nullptr;
    tk::Image* AD1 = nullptr;
    tk::Image* AD1BG = nullptr;
    tk::Image* AD2 = nullptr;
    tk::Image* AD2BG = nullptr;
    tk::Image* AD3 = nullptr;
    tk::Image* AD3BG = nullptr;
    tk::Image* AD4 = nullptr;
    tk::Image* AD4BG = nullptr;
    std::array<PropCountdown*, 4> restockCountdowns{};  // by prop type
    std::array<tk::Node*, 4> propButtons{};            // by prop type
    std::array<bool, 4> isOfferPanel{};                 // by prop type: its offer panel has been made

private:
    tk::Sequence NowExchangeSteps();
    void LayoutColorButtons();
};

// The bar on the game view's object; the template always puts one there.
inline PropBar& PropBarOf(const StarGameMainView& view) { return *view.propBar; }

}  // namespace gp
