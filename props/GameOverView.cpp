/*
 * Offers a restart or, after a video, the same level again. The restart goes straight to the
 * board, while the continue button goes through the video gate and changes nothing until the
 * host's answer arrives in VideoCallback and the gate grants it. Update passes the frame time to
 * the gate for its guard. The turning light is tied to visibility: OpenPanel starts it and
 * ClosePanel ends it.
 */
#include "props/GameOverView.h"

#include <spdlog/spdlog.h>

#include "app/GameBoard.h"
#include "app/PanelParts.h"
#include "app/T.h"
#include "app/TaskFeed.h"
#include "app/UiBuild.h"
#include "bridge/AdUtility.h"
#include "toolkit/Design.h"

namespace gp {

namespace {
// The host sends the video's outcome to the object of this name.
constexpr const char* kObjectName = "GameOverView";
constexpr float kLightTurnSeconds = 10;
}  // namespace

void GameOverView::Awake() {
    Instance = GetHandle<GameOverView>();
    if (CXKSBtn) CXKSBtn->AddListener([this] { CXKSVoid(); });
    if (JXYXBtn) JXYXBtn->AddListener([this] { JXYXVoid(); });
    // The host addresses its answer by object and message name, so this string and the node name
    // "GameOverView" set in the builder must both stay as they are, or the answer would not
    // arrive.
    RegisterMessage("VideoCallback", [this](const std::string& status) { VideoCallback(status); });
}

void GameOverView::Start() { TurnLight(); }

void GameOverView::Update(float dt) {
    gate.Update(dt, *this);
}

void GameOverView::OpenPanel() {
    GetNode().SetActive(true);
    TurnLight();
}

void GameOverView::ClosePanel() {
    GetNode().SetActive(false);
    // A hidden light need not turn: an endless tween keeps every frame busy.
    light_.Kill();
}

// Start and OpenPanel may both come here for one showing, so the running tween is killed first and
// only one turns the light. A full 360 degrees at linear speed ends where it began, so the restart
// shows no jump; over 10 seconds that is 36 degrees a second.
void GameOverView::TurnLight() {
    if (!lightBg) return;
    light_.Kill();
    light_ = GetScene()
                 .Tweens()
                 .RotateZBy(*lightBg, 360, kLightTurnSeconds)
                 .SetEase(tk::Ease::Linear)
                 .SetLoops(-1, tk::LoopType::Restart);
}

void GameOverView::CXKSVoid() {
    T.ButtonSound();
    ClosePanel();
    if (GameBoard* board = CurrentBoard()) board->CXKS();
}

void GameOverView::JXYXVoid() {
    T.ButtonSound();
    ShowGG();
}

// The callback is for a refused press: it floats the tip while the guard is disarmed. The panel
// stays open either way, since the result comes later.
void GameOverView::ShowGG() {
    gate.Press(kObjectName, [this] { TipOpen(); });
}

void GameOverView::TipOpen() { FloatTip(Adtip, GetNode()); }

void GameOverView::VideoCallback(const std::string& status) {
    // A failed video shows its toast and keeps the level and score: it must not cost the
    // player the game they asked to continue. Restart is still one press away on this panel.
    if (gate.OnStatus(status, true) != ViewVideoGate::Outcome::Granted) {
        // "false" and "no ad" are the expected failures and are not logged here; another ungranted
        // status is, so that an unfamiliar answer leaves a trace.
        if (status != "false" && status != "no ad") spdlog::info("game over video answered '{}': nothing granted", status);
        return;
    }
    // Without a board the task counts and the continue are skipped, but the report is still sent
    // and the panel still closes.
    GameBoard* board = CurrentBoard();
    if (board) {
        AddMeiRiRenWu(2);
        AddMeiRiRenWu(6);
    }
    T.Report("QV_ad_reward_show,place,gameover,level," + std::to_string(T.reportlevel));
    if (board) board->JXYX();
    ClosePanel();
}

// --- template

namespace {
const tk::Color kTitleColor = tk::Color::Rgb(255, 236, 170);
const tk::Color kTitleOutline = tk::Color::Rgb(150, 30, 40);
const tk::Color kBodyText = tk::Color::Rgb(110, 60, 30);

// Given to the view as a function, not as a finished node: each call builds a new toast under the
// parent it receives, and none exists until a tip is needed.
tk::Node& BuildAdtip(tk::Node& parent) {
    auto& image = ui::Image(parent, "Adtip", "ui/toast", {0, -40}, {680, 110});
    ui::Label(image.GetNode(), "Text", "视频还没准备好，请稍后再试", {0, 0}, 42, tk::Color::White(), {640, 90});
    return image.GetNode();
}
}  // namespace

tk::Node& BuildGameOverView(tk::Node& parent) {
    tk::Node& root = ui::Empty(parent, "GameOverView", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    auto& view = root.AddComponent<GameOverView>();
    ui::Dimmer(root);

    // The light turns behind the panel's title.
    view.lightBg = &ui::Image(root, "lightBg", "ui/glow", {0, 470}, {900, 900}).GetNode();

    // Added after the light so that it is drawn over it.
    auto& bodyImage = ui::Image(root, "panel", "ui/panel", {0, 0}, {860, 1040});
    bodyImage.raycastTarget = true;
    tk::Node& body = bodyImage.GetNode();
    ui::Image(body, "banner", "ui/banner", {0, 470}, {760, 200});
    ui::Outlined(ui::Label(body, "title", "游戏结束", {0, 480}, 80, kTitleColor, {600, 110}), kTitleOutline, 5).bold =
        true;
    ui::Label(body, "message", "很遗憾，没有达到目标分数", {0, 250}, 48, kBodyText, {760, 80});

    view.tip = &ui::Image(body, "tip", "ui/toast", {0, 90}, {640, 96});
    ui::Label(view.tip->GetNode(), "Text", "看完视频可继续本关，分数保留", {0, 0}, 38, tk::Color::White(), {620, 80});

    // Made without a caption because icon and text are placed by hand: the icon spans -188 to -112
    // and the text -110 to 190, so they do not overlap.
    view.JXYXBtn = &ui::Button(body, "JXYXBtn", "ui/button_green", {0, -110}, {500, 140});
    tk::Node& jxyx = view.JXYXBtn->GetNode();
    ui::Image(jxyx, "icon", "icon/video", {-150, 4}, {76, 76});
    ui::Outlined(ui::Label(jxyx, "Text", "继续游戏", {40, 4}, 52, tk::Color::White(), {300, 90}),
                 tk::Color::Rgb(20, 100, 40), 3);

    view.CXKSBtn = &ui::Button(body, "CXKSBtn", "ui/button_red", {0, -300}, {500, 140}, "重新开始", 52);
    view.Adtip = BuildAdtip;
    return root;
}

}  // namespace gp
