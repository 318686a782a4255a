/*
 * Shows the player a prop just won and adds it to the stock in the same request. OpenLQDJPanel is
 * the way in: it reopens the live panel found through Instance, or has one made, then sets the
 * picture and adds the prop. A numbered prop is handled there, while a random one is drawn, shown
 * and added by LoadDJ when there is a panel. Closing only hides the node, so a later request finds
 * the same panel. Picture indexes start at colour change and differ from the prop types GrantProp
 * takes.
 */
#include "props/LingQuDaoJuView.h"

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/GameBoard.h"
#include "app/PanelLoader.h"
#include "app/PanelParts.h"
#include "app/T.h"
#include "app/Tools.h"
#include "app/UiBuild.h"
#include "platform/core/Random.h"
#include "props/PropBar.h"
#include "toolkit/Design.h"
#include "toolkit/Scene.h"

namespace gp {

namespace {
constexpr float kLightTurnSeconds = 5;
}  // namespace

void LingQuDaoJuView::Awake() {
    Instance = GetHandle<LingQuDaoJuView>();
    // The builder must have set btn1 before this runs: a missing button is skipped, and no press
    // would then close the panel.
    if (btn1) {
        btn1->AddListener([this] {
            T.ButtonSound();
            ClosePanel();
        });
    }
}

// A hidden light need not turn: an endless tween keeps every frame busy.
void LingQuDaoJuView::OnEnable() {
    if (!lightBG) return;
    // Ends a turn left from an earlier enable, so two tweens do not drive one node.
    light_.Kill();
    // 360 degrees in 5 seconds is an even 72 a second; each turn ends at the angle it began, so
    // the restart does not show.
    light_ = GetScene()
                 .Tweens()
                 .RotateZBy(*lightBG, 360, kLightTurnSeconds)
                 .SetEase(tk::Ease::Linear)
                 .SetLoops(-1, tk::LoopType::Restart);
}

void LingQuDaoJuView::OnDisable() { light_.Kill(); }

void LingQuDaoJuView::OpenPanel() {
    GetNode().SetActive(true);
    if (tk::Node* body = GetNode().Find("panel")) Tools::OpenPanelAnimator(*body);
}

void LingQuDaoJuView::ClosePanel() { GetNode().SetActive(false); }

// The index must be 0 to 3, as it goes into DJImg unchecked.
void LingQuDaoJuView::Show(int index) {
    if (spriteImg) spriteImg->sprite = DJImg[static_cast<std::size_t>(index)];
    GetScene().MarkDirty();
}

void LingQuDaoJuView::LoadDJ() {
    // The upper bound is excluded, giving 0 to 3, so the default case below stands for 3, the
    // bomb.
    int a = Svc().random.Range(0, 4);
    Show(a);
    auto* bar = PropBar::Instance.Get();
    if (!bar) return;
    switch (a) {
        case 0: bar->AddChangeColorNum(); break;
        case 1: bar->AddExchangeStarNum(); break;
        case 2: bar->AddDeleteStarNum(); break;
        default: bar->AddZDStarNum(); break;
    }
}

void LingQuDaoJuView::LQP1() { Show(0); }
void LingQuDaoJuView::LQP2() { Show(1); }
void LingQuDaoJuView::LQP3() { Show(2); }
void LingQuDaoJuView::LQP4() { Show(3); }

void OpenLQDJPanel(int num) {
    GameBoard* board = CurrentBoard();
    // Made once by the game view's loader; afterwards the live panel is shown again.
    LingQuDaoJuView* panel = LingQuDaoJuView::Instance.Get();
    if (panel) {
        panel->OpenPanel();
    } else if (board) {
        if (tk::Node* made = LoadGamePanel(PanelId::LingQuDaoJuView)) panel = made->GetComponent<LingQuDaoJuView>();
    }
    auto* bar = PropBar::Instance.Get();
    if (!board || !bar) return;
    if (num == 0) {
        if (panel) {
            panel->LoadDJ();
        } else {
            // Prop types are numbered differently from the pictures, but with no picture to match
            // any even draw will do.
            bar->GrantProp(Svc().random.Range(0, 4));
        }
        return;
    }
    // The picture, and the prop even when the panel could not be shown.
    switch (num) {
        // Kinds count from 1 and pictures from 0: kind 3 runs LQP3, which shows picture 2, the
        // hammer, and AddDeleteStarNum adds the hammer.
        case 1: if (panel) panel->LQP1(); bar->AddChangeColorNum(); break;
        case 2: if (panel) panel->LQP2(); bar->AddExchangeStarNum(); break;
        case 3: if (panel) panel->LQP3(); bar->AddDeleteStarNum(); break;
        case 4: if (panel) panel->LQP4(); bar->AddZDStarNum(); break;
        default: spdlog::warn("claim-prop panel: no prop of kind {}", num); break;
    }
}

// --- template

tk::Node& BuildLingQuDaoJuView(tk::Node& parent) {
    const tk::Color titleColor = tk::Color::Rgb(255, 236, 170);
    const tk::Color titleOutline = tk::Color::Rgb(150, 60, 20);
    const tk::Color bodyText = tk::Color::Rgb(110, 60, 30);

    tk::Node& root = ui::Empty(parent, "LingQuDaoJuView", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer);
    auto& view = root.AddComponent<LingQuDaoJuView>();
    ui::Dimmer(root);

    auto& bodyImage = ui::Image(root, "panel", "ui/panel", {0, 160}, {780, 760});
    bodyImage.raycastTarget = true;
    tk::Node& body = bodyImage.GetNode();
    ui::Image(body, "banner", "ui/banner", {0, 320}, {680, 170});
    ui::Outlined(ui::Label(body, "title", "获得道具", {0, 330}, 72, titleColor, {560, 100}), titleOutline, 5).bold = true;
    // Shares its centre with the picture but is 460 wide against 220, so the light shows around
    // it.
    view.lightBG = &ui::Image(body, "lightBG", "ui/glow", {0, 90}, {460, 460}).GetNode();
    view.spriteImg = &ui::Image(body, "spriteImg", "", {0, 90}, {220, 220});
    ui::Label(body, "txt", "道具已放入道具栏", {0, -120}, 44, bodyText, {700, 80});
    view.btn1 = &ui::Button(body, "btn1", "ui/button_yellow", {0, -260}, {400, 130}, "好的", 52);
    return root;
}

}  // namespace gp
