// The game view's template: the HUD, the board, the toast, the banners and the templates
// the view copies (stars, floating numbers, praise pieces, the box marker, bursts). The
// features add their pieces in BuildFeatureGameScreens (app/Feature.h): the props their bar
// and the start guide's template, which is made here, over the board and under the toast.
#include "app/Balance.h"
#include "app/Feature.h"
#include "app/HostFigures.h"
#include "app/PanelLoader.h"
#include "app/Toast.h"
#include "app/UiBuild.h"
#include "board/LevelNotice.h"
#include "board/StarGameMainView.h"
#include "toolkit/Design.h"
#include "toolkit/Scene.h"

namespace gp {

namespace {
const tk::Color kGold = tk::Color::Rgb(255, 214, 90);
const tk::Color kCream = tk::Color::Rgb(255, 246, 225);
const tk::Color kDeepRed = tk::Color::Rgb(150, 30, 40);

// The cell (0, 0) sits here; cell (x, y) at (102·x, −102·y) under it.
constexpr tk::Vec2 kBoardOrigin{-459, 399};

tk::Node& BuildStar(tk::Node& parent) {
    tk::Node& node = parent.AddChild("star");
    node.size = {100, 100};
    auto& image = node.AddComponent<tk::Image>();
    image.raycastTarget = true;
    node.AddComponent<tk::Button>();
    auto& frame = ui::Image(node, "kuang", "ui/kuang", {0, 0}, {118, 118});
    frame.GetNode().SetActive(false);
    return node;
}

tk::Node& BuildNumber(tk::Node& parent) {
    tk::Text& text = ui::Label(parent, "numberItem", "", {0, 0}, 52, tk::Color::White(), {200, 70});
    text.bold = true;
    ui::Outlined(text, tk::Color::White(), 4);
    return text.GetNode();
}

tk::Node& BuildPraisePiece(tk::Node& parent, tk::Vec2 size) {
    return ui::Image(parent, "praise", "", {0, 0}, size).GetNode();
}

tk::Node& BuildBox(tk::Node& parent) {
    return ui::Image(parent, "Box1", "ui/box1", {30, -30}, {58, 58}).GetNode();
}

tk::Template BurstOf(tk::Color color) {
    return [color](tk::Node& parent) -> tk::Node& {
        tk::Node& node = parent.AddChild("burst");
        node.size = {180, 180};
        auto& particles = node.AddComponent<tk::ParticleSystem>();
        particles.color = color;
        particles.duration = 0.6f;
        return node;
    };
}

void BuildHud(tk::Node& view, StarGameMainView& v) {
    // Top row: the balance on the left, the settings on the right; the plates sit above the
    // level plate, clear of it.
    auto& cash = ui::Image(view, "cash", "ui/panel_dark", {-330, 910}, {360, 80});
    ui::Image(cash.GetNode(), "coin", "ui/redpacket", {-130, 0}, {56, 70});
    v.playerYuE = &ui::Label(cash.GetNode(), "playerYuE", "0.00元", {30, 0}, 42, tk::Color::Rgb(255, 226, 120), {260, 72});
    view.AddComponent<BalanceDisplay>().text = v.playerYuE;
    // Which money this is: the red-packet balance, not the cash the host pays out (提现).
    ui::Label(cash.GetNode(), "playerYuECaption", "红包余额", {-70, -58}, 26, tk::Color::Rgb(255, 236, 160), {200, 36});
    // Beside it the coin counter, in the same dark plate: a coin result shows its total there.
    auto& coins = ui::Image(view, "gold", "ui/panel_dark", {70, 910}, {320, 80});
    ui::Image(coins.GetNode(), "coin", "ui/coin", {-115, 0}, {56, 56});
    v.goldTxt = &ui::Label(coins.GetNode(), "goldTxt", "0", {35, 0}, 42, tk::Color::Rgb(255, 226, 120), {220, 72});
    HostFigures::goldTxt = v.goldTxt->GetHandle<tk::Text>();
    // Named in the gap beside its plate: under it the level plate leaves no room.
    ui::Label(view, "goldCaption", "金币", {290, 910}, 26, tk::Color::Rgb(255, 236, 160), {100, 36});
    auto& settings = ui::Button(view, "OpenSetting", "ui/setting", {455, 880}, {110, 110});
    settings.AddListener([&v] { v.OpenSetting(); });

    // The level plate: "第 N 关".
    auto& plate = ui::Image(view, "levelPlate", "ui/level_banner", {0, 800}, {520, 140});
    tk::Node& plateNode = plate.GetNode();
    ui::Outlined(ui::Label(plateNode, "di", "第", {-110, 4}, 58, tk::Color::White(), {100, 100}), kDeepRed, 3);
    v.txtNextLevel = &ui::Outlined(ui::Label(plateNode, "txtNextLevel", "1", {0, 4}, 62, kGold, {160, 100}), kDeepRed, 3);
    v.txtNextLevel->bold = true;
    ui::Outlined(ui::Label(plateNode, "guan", "关", {110, 4}, 58, tk::Color::White(), {100, 100}), kDeepRed, 3);

    // Score and target; the number texts hold the numbers alone (the count-up reads them).
    ui::Label(view, "scoreTitle", "得分", {-330, 680}, 46, kCream, {140, 70});
    v.txtCurScore = &ui::Label(view, "txtCurScore", "0", {-170, 680}, 46, tk::Color::Rgb(255, 224, 102), {220, 70});
    v.txtCurScore->align = tk::TextAlign::Left;
    v.txtCurScore->bold = true;
    ui::Label(view, "targetTitle", "目标", {170, 680}, 46, kCream, {140, 70});
    v.txtTargert = &ui::Label(view, "txtTargert", "1000", {330, 680}, 46, tk::Color::Rgb(124, 255, 176), {220, 70});
    v.txtTargert->align = tk::TextAlign::Left;
    v.txtTargert->bold = true;

    auto& bar = ui::Image(view, "JDTbg", "ui/bar_bg", {0, 600}, {820, 46});
    v.JDT = &ui::Image(bar.GetNode(), "JDT", "ui/bar_fill", {0, 0}, {820, 46});
    v.JDT->fillMethod = tk::FillMethod::Horizontal;
    v.JDT->fillAmount = 0;
    v.showstar_1 = &ui::Image(bar.GetNode(), "showstar_1", "ui/bar_mark", {-410 + 0.33f * 820, 0}, {64, 64}).GetNode();
    v.showstar_2 = &ui::Image(bar.GetNode(), "showstar_2", "ui/bar_mark", {-410 + 0.66f * 820, 0}, {64, 64}).GetNode();
    v.showstar_1->SetActive(false);
    v.showstar_2->SetActive(false);
    auto& target = ui::Image(bar.GetNode(), "targetScore", "ui/bar_mark", {410, 0}, {72, 72}, tk::Color{1, 1, 1, 0.45f});
    v.targetScore = &target.GetNode();
    auto& finish = ui::Image(bar.GetNode(), "targetFinish", "ui/bar_mark", {410, 0}, {80, 80});
    v.targetFinish = &finish.GetNode();
    v.targetFinish->SetActive(false);

    // Beside the board's top: the withdrawal red packet and the rules.
    auto& tixian = ui::Button(view, "goTiXian", "ui/redpacket", {-450, 548}, {80, 100});
    ui::Outlined(ui::Label(tixian.GetNode(), "Text", "提现", {0, -66}, 30, tk::Color::Rgb(255, 236, 160), {140, 40}),
                 kDeepRed, 2);
    v.goTiXian = &tixian.GetNode();
    auto& rules = ui::Button(view, "OpenExplain", "ui/button_gray", {450, 505}, {84, 84}, "?", 50);
    rules.AddListener([&v] { v.OpenExplain(); });
}

void BuildBanners(tk::Node& view, StarGameMainView& v) {
    v.tan_level = &ui::Outlined(ui::Label(view, "tan_level", "", {1500, 170}, 96, kGold, {800, 120}), kDeepRed, 5);
    v.tan_level->bold = true;
    v.tan_score = &ui::Outlined(ui::Label(view, "tan_score", "", {1500, 50}, 60, tk::Color::White(), {800, 90}), kDeepRed, 4);

    v.dixiao = &ui::Outlined(ui::Label(view, "dixiao", "", {0, 170}, 56, tk::Color::White(), {800, 80}), kDeepRed, 4);
    v.jiangli = &ui::Outlined(ui::Label(view, "jiangli", "", {0, 80}, 72, kGold, {800, 100}), kDeepRed, 5);
    v.jiangliEnd = &ui::Label(view, "jiangliEnd", "", {0, 0}, 60, kGold, {800, 90});
    v.dixiao->GetNode().SetActive(false);
    v.jiangli->GetNode().SetActive(false);
    v.jiangliEnd->GetNode().SetActive(false);

    tk::Node& wmgg = ui::Empty(view, "WMGG", {0, 220}, {900, 280});
    v.wmgg = &wmgg.AddComponent<tk::CanvasGroup>();
    ui::Image(wmgg, "banner", "ui/banner", {0, 0}, {900, 260});
    ui::Outlined(ui::Label(wmgg, "Text", "过关啦!", {0, 14}, 100, kGold, {800, 130}), kDeepRed, 6).bold = true;
    v.WMGG = &wmgg;
    wmgg.SetActive(false);

    tk::Node& gxgg = ui::Image(view, "GXGG", "ui/level_banner", {0, 300}, {700, 200}).GetNode();
    ui::Outlined(ui::Label(gxgg, "Text", "恭喜过关", {0, 0}, 70, kGold, {700, 100}), kDeepRed, 4);
    v.GXGG = &gxgg;
    gxgg.SetActive(false);

    v.ImgBgorigin = &ui::Empty(view, "ImgBgorigin", {-1400, 330});
    v.greatImgorigin = &ui::Empty(view, "greatImgorigin", {1400, 330});
    v.ImgBg = [](tk::Node& parent) -> tk::Node& { return BuildPraisePiece(parent, {900, 320}); };
    v.greatImg = [](tk::Node& parent) -> tk::Node& { return BuildPraisePiece(parent, {720, 200}); };
}

void BuildToast(tk::Node& view, StarGameMainView& v) {
    tk::Node& window = ui::Image(view, "tipWindow", "ui/toast", {0, -420}, {760, 120}).GetNode();
    v.tipText = &ui::Label(window, "tipText", "", {0, 0}, 42, tk::Color::White(), {720, 100});
    v.tipWindow = &window;
    // Toasts often report what a panel did: they draw above every panel.
    auto& layer = window.AddComponent<tk::Canvas>();
    layer.overrideSorting = true;
    layer.sortingOrder = 20;
    window.SetActive(false);
    auto& toast = view.AddComponent<Toast>();
    toast.text = v.tipText;
    toast.window = v.tipWindow;
}
}  // namespace

tk::Node& BuildStarGameMainView(tk::Node& parent) {
    tk::Node& view = parent.AddChild("StarGameMainView");
    view.size = {tk::kDesignWidth, tk::kDesignHeight};
    auto& v = view.AddComponent<StarGameMainView>();
    view.AddComponent<GamePanels>();

    ui::Image(view, "bg", "ui/bg", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    BuildHud(view, v);

    ui::Image(view, "boardBg", "ui/panel_dark", {0, -60}, {1052, 1052}, tk::Color::Rgb(30, 24, 80, 150));
    v.starRoot = &ui::Empty(view, "starRoot", kBoardOrigin, {100, 100});
    // Stars dropping in at a board's start show only over the board's panel: starRoot's
    // rectangle is made the panel's (1052 × 1052 about (0, −60)) and clips what it holds.
    v.starRoot->size = {1052, 1052};
    v.starRoot->pivot = {(526 + kBoardOrigin.x) / 1052, (526 + 60 + kBoardOrigin.y) / 1052};
    v.starRoot->AddComponent<tk::RectClip>();
    v.starTemplate = BuildStar;
    v.numberItem = BuildNumber;
    v.Box = BuildBox;
    v.starEffects = {BurstOf(tk::Color::Rgb(255, 96, 80)), BurstOf(tk::Color::Rgb(120, 220, 80)),
                     BurstOf(tk::Color::Rgb(255, 220, 60)), BurstOf(tk::Color::Rgb(255, 140, 190)),
                     BurstOf(tk::Color::Rgb(190, 100, 255))};

    BuildBanners(view, v);
    // The prop bar (the props come first), then the reward layer's entries and pieces; each
    // feature sets its hooks on the view here.
    BuildFeatureGameScreens(view);

    auto& waitPoint = ui::Empty(view, "waitPoint", {0, 0});
    v.waitPointGroup = &waitPoint.AddComponent<tk::CanvasGroup>();
    v.waitPointGroup->alpha = 0;

    v.SpecilLevelView = &BuildSpecelLevelView(view);
    v.SpecilLevelView->SetName("SpecilLevelView");
    v.SpecilLevelView->SetActive(false);
    if (v.startGuide) {
        v.DeleteStarGuildView = &v.startGuide(view);
        v.DeleteStarGuildView->SetName("DeleteStarGuildView");
        v.DeleteStarGuildView->SetActive(false);
    }

    BuildToast(view, v);
    return view;
}

}  // namespace gp
