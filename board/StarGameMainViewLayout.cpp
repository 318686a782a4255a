// The game view's template: the HUD, the board, the toast, the banners and the templates
// the view copies (stars, floating numbers, praise pieces, the box marker, bursts).
#include "app/UiBuild.h"
#include "board/StarGameMainView.h"
#include "props/DeleteStarGuildView.h"
#include "props/SpecelLevelView.h"
#include "toolkit/Design.h"
#include "toolkit/Scene.h"

namespace gp {

namespace {
const tk::Color kGold = tk::Color::Rgb(255, 214, 90);
const tk::Color kCream = tk::Color::Rgb(255, 246, 225);
const tk::Color kDeepRed = tk::Color::Rgb(150, 30, 40);
const tk::Color kNight = tk::Color::Rgb(20, 18, 60, 220);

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
    ui::Image(view, "topBar", "ui/panel_dark", {0, 815}, {1040, 230}, kNight);

    auto& settings = ui::Button(view, "OpenSetting", "ui/setting", {-465, 880}, {92, 92});
    settings.AddListener([&v] { v.OpenSetting(); });
    auto& rules = ui::Button(view, "OpenExplain", "ui/button_gray", {-465, 770}, {80, 80}, "?", 48);
    rules.AddListener([&v] { v.OpenExplain(); });

    ui::Label(view, "levelTitle", "关卡", {-330, 880}, 34, kCream, {200, 50});
    v.txtNextLevel = &ui::Label(view, "txtNextLevel", "1", {-330, 815}, 64, kGold, {200, 80});
    v.txtNextLevel->bold = true;

    ui::Label(view, "targetTitle", "目标分数", {0, 880}, 34, kCream, {300, 50});
    v.txtTargert = &ui::Label(view, "txtTargert", "1000", {0, 815}, 60, kGold, {320, 80});
    v.txtTargert->bold = true;

    ui::Image(view, "yuEIcon", "ui/redpacket", {235, 860}, {64, 78});
    v.playerYuE = &ui::Label(view, "playerYuE", "0.00元", {365, 860}, 40, kCream, {220, 60});
    auto& tixian = ui::Button(view, "goTiXian", "ui/button_yellow", {330, 780}, {190, 70}, "提现", 36);
    v.goTiXian = &tixian.GetNode();

    v.txtCurScore = &ui::Outlined(ui::Label(view, "txtCurScore", "0", {0, 660}, 84, tk::Color::White(), {600, 100}),
                                  tk::Color::Rgb(90, 40, 140), 4);
    v.txtCurScore->bold = true;

    ui::Image(view, "JDTbg", "ui/bar_bg", {0, 575}, {840, 40});
    v.JDT = &ui::Image(view, "JDT", "ui/bar_fill", {0, 575}, {828, 30});
    v.JDT->fillMethod = tk::FillMethod::Horizontal;
    v.JDT->fillAmount = 0;
    v.showstar_1 = &ui::Image(view, "showstar_1", "ui/bar_mark", {-420 + 0.33f * 840, 575}, {60, 60}).GetNode();
    v.showstar_2 = &ui::Image(view, "showstar_2", "ui/bar_mark", {-420 + 0.66f * 840, 575}, {60, 60}).GetNode();
    v.showstar_1->SetActive(false);
    v.showstar_2->SetActive(false);

    auto& target = ui::Image(view, "targetScore", "ui/badge", {470, 575}, {96, 96});
    ui::Label(target.GetNode(), "Text", "目标", {0, 0}, 28, tk::Color::White(), {96, 40});
    v.targetScore = &target.GetNode();
    auto& finish = ui::Image(view, "targetFinish", "ui/badge", {470, 575}, {96, 96}, tk::Color::Rgb(90, 220, 110));
    ui::Label(finish.GetNode(), "Text", "达成", {0, 0}, 28, tk::Color::White(), {96, 40});
    v.targetFinish = &finish.GetNode();
    v.targetFinish->SetActive(false);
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
    window.SetActive(false);
}
}  // namespace

tk::Node& BuildStarGameMainView(tk::Node& parent) {
    tk::Node& view = parent.AddChild("StarGameMainView");
    view.size = {tk::kDesignWidth, tk::kDesignHeight};
    auto& v = view.AddComponent<StarGameMainView>();

    ui::Image(view, "bg", "ui/bg", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    BuildHud(view, v);

    ui::Image(view, "boardBg", "ui/panel_dark", {0, -60}, {1052, 1052}, tk::Color::Rgb(30, 24, 80, 150));
    v.starRoot = &ui::Empty(view, "starRoot", kBoardOrigin, {100, 100});
    v.starTemplate = BuildStar;
    v.numberItem = BuildNumber;
    v.Box = BuildBox;
    v.starEffects = {BurstOf(tk::Color::Rgb(255, 96, 80)), BurstOf(tk::Color::Rgb(120, 220, 80)),
                     BurstOf(tk::Color::Rgb(255, 220, 60)), BurstOf(tk::Color::Rgb(255, 140, 190)),
                     BurstOf(tk::Color::Rgb(190, 100, 255))};

    BuildBanners(view, v);

    auto& waitPoint = ui::Empty(view, "waitPoint", {0, 0});
    v.waitPointGroup = &waitPoint.AddComponent<tk::CanvasGroup>();
    v.waitPointGroup->alpha = 0;

    v.SpecilLevelView = &BuildSpecelLevelView(view);
    v.SpecilLevelView->SetName("SpecilLevelView");
    v.SpecilLevelView->SetActive(false);
    v.DeleteStarGuildView = &BuildDeleteStarGuildView(view);
    v.DeleteStarGuildView->SetName("DeleteStarGuildView");
    v.DeleteStarGuildView->SetActive(false);

    BuildToast(view, v);
    return view;
}

}  // namespace gp
