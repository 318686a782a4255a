// The prop bar, a component of its own on the game view's object ("StarGameMainView"): the
// four buttons with their count texts, video badges (AD, shown while a stock is empty) and
// count badges (ADBG), their restock countdowns, which offer panels have been made, the stars
// an armed hammer or colour change holds, the colour picker, the reset's lock and the box
// panel. It is filled while the view's template is built (props/PropBarLayout.cpp).
//
// Everything outside the bar reaches the props through `PropBar::Instance`: the grants
// (GrantProp, StorePropAhead, ClaimProp, the Add…Num four), the box panel, the start guide
// (guildShou). The board reaches them only through the hooks the props feature sets on the
// game view (props/PropsFeature.cpp): start-up, disarming, the claim after a passed board,
// the taps of an armed prop, the game-over and rules panels, the bar's and guide's places in
// the template.
//
// The stock display, the common gate, disarming, the random target and the four props (hammer,
// bomb, reset, colour change) are its own operations; they reach the board only as a
// GameBoard (app/GameBoard.h: StarAt, TakeCell, RemoveStar, SwapCells, CommitRemoval, the
// hint, StartCheck and the play state isCanClick, chuizi, isChange, isnowGuoGuan), its
// colours through ColorGridOf (board/BoardGrid.h), and open their panels with LoadGamePanel.
#pragma once

#include <array>
#include <vector>

#include "app/GameBoard.h"
#include "app/Instance.h"
#include "board/Star.h"
#include "props/PropKind.h"
#include "toolkit/Component.h"
#include "toolkit/Components.h"
#include "toolkit/Sequence.h"

namespace gp {

class PropCountdown;

class PropBar : public tk::Component {
public:
    static inline InstanceOf<PropBar> Instance;

    // --- the ways in from outside the bar (props/PropStock.cpp, PropBar.cpp)
    // Stock: add one of a prop.
    void AddExchangeStarNum();
    void AddChangeColorNum();
    void AddDeleteStarNum();
    void AddZDStarNum();
    // The bar's counts and badges as the stock stands.
    void CheckDaoJuCount();
    // One prop of a type: 0 reset, 1 colour change, 2 hammer, 3 bomb.
    void GrantProp(int type);
    // A prop of a type already paid for but shown later (the fly-in): its stock is stored
    // now, so stopping the game before it lands does not lose it; GrantProp follows.
    void StorePropAhead(int type);
    // The same, shown to the player on the claim-prop panel.
    void ClaimProp(int type);
    // The box panel after `waittime` seconds: made on first use, shown again afterwards.
    void OpenBoxPanel(float waittime);
    // On entering the view, after T.Load: counts, badges, picker, restock countdowns.
    void InitProps();
    // Disarms the hammer and the colour change (a board ends or a new one begins).
    void CancelProps();
    // The start guide's overlay (the game view's DeleteStarGuildView), which the first prop
    // used hides; and the box panel once made.
    tk::Node* guildShou = nullptr;
    tk::Node* boxPanel = nullptr;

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

    // The board of the game view on the same object.
    GameBoard* gameBoard = nullptr;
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

protected:
    void Awake() override;

private:
    tk::Sequence NowExchangeSteps();
    tk::Sequence OpenBoxPanelSteps(float waittime);
    void LayoutColorButtons();
};

}  // namespace gp
