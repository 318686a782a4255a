#include "redpacket/GiveHBDoubleView.h"

#include <spdlog/spdlog.h>

#include "app/Balance.h"
#include "app/Game.h"
#include "app/GameBoard.h"
#include "app/GameRoot.h"
#include "app/PanelParts.h"
#include "app/T.h"
#include "app/TaskFeed.h"
#include "app/UiBuild.h"
#include "redpacket/HBAmount.h"
#include "redpacket/RedPacketParts.h"
#include "toolkit/Design.h"

namespace gp {

namespace {
// The host sends the doubling video's outcome to the object of this name.
constexpr const char* kObjectName = "GiveHBDoubleView";
constexpr float kWithdrawAt = 100;

void SetUpBoardIfPassed() {
    if (auto* board = CurrentBoard(); board && board->LevelPassed()) board->SelectReset();
}
}  // namespace

std::string DoubleVideoEvent(int doubleviewType, int reportlevel) {
    const char* place = nullptr;
    int level = reportlevel;
    switch (doubleviewType) {
        case 1: place = "levelredpackdouble"; level = reportlevel - 1; break;
        case 2: place = "payoffdouble"; break;
        case 3: place = "checkindouble"; break;
        case 4: place = "gameredpack"; break;
        default: return {};
    }
    return std::string("QV_ad_reward_show,place,") + place + ",level," + std::to_string(level);
}

void GiveHBDoubleView::Awake() {
    Instance = GetHandle<GiveHBDoubleView>();
    if (doubleBtn) doubleBtn->AddListener([this] { DoubleBtn(); });
    if (closeBtn) closeBtn->AddListener([this] { CloseBtn(); });
    RegisterMessage("VideoCallback", [this](const std::string& status) { VideoCallback(status); });
}

void GiveHBDoubleView::OnEnable() {
    if (!shown_) {
        shown_ = true;
        if (main) mainPos = main->localPosition;
        GiveHB();
    }
    StopSequence(countdown_);
    countdown_ = StartSequence(LoadDJS({DJS, DJSText, DJSImg, closeBtn}));
}

void GiveHBDoubleView::Update(float dt) { gate.Update(dt, *this); }

// Reopened over whatever opened it (the sign-in), not behind it where it was first made.
void GiveHBDoubleView::OpenPanel() {
    GetNode().SetAsLastSibling();
    GetNode().SetActive(true);
}

void GiveHBDoubleView::GiveHB() {
    range = DrawHBAmount(SafeBalance(T.playerYuE), CurrentHBTiers(), Svc().random);
    Credited paid = Credit(range, {.name = "doubling red packet", .bonus = T.isQPHB ? "4" : "3", .redPacket = true});
    startValue = paid.startValue;
    endValue = paid.endValue;
    doubleHb = range;
    armed_ = true;
    if (getReward) getReward->text = Money2(range);
    if (double_txt) double_txt->text = "再领" + Money2(range) + "元";
    if (yuE) yuE->text = "还差" + Money2(kWithdrawAt - T.playerYuE) + "元可提现";
}

void GiveHBDoubleView::DoubleBtn() {
    T.ButtonSound();
    if (auto* root = GameRoot::Instance.Get(); root && root->istest) {
        PaySecond();
        return;
    }
    gate.Press(kObjectName, [this] { TipOpen(); });
}

void GiveHBDoubleView::CloseBtn() {
    T.ButtonSound();
    SetUpBoardIfPassed();
    T.isQPHB = false;
    ClosePanel();
}

void GiveHBDoubleView::VideoCallback(const std::string& status) {
    ViewVideoGate::Outcome outcome = gate.OnStatus(status, true);
    if (outcome == ViewVideoGate::Outcome::Granted) {
        PaySecond();
        return;
    }
    if (outcome == ViewVideoGate::Outcome::Ignored) spdlog::info("doubling video answered '{}': nothing paid", status);
    // The view stays open with its first payment. A board in play is kept: only a passed
    // level's board is set up anew.
    if (!T.isQPHB) SetUpBoardIfPassed();
}

void GiveHBDoubleView::PaySecond() {
    if (!armed_) {
        spdlog::info("doubling video answered again or after the view closed: nothing paid");
        return;
    }
    armed_ = false;
    AddMeiRiRenWu(2);
    Credit(doubleHb, {.name = "doubled red packet", .bonus = "5", .reported = doubleHb * 2, .redPacket = true});
    T.SetPerActiveAdView();
    if (std::string event = DoubleVideoEvent(T.doubleviewType, T.reportlevel); !event.empty()) T.Report(event);
    SetUpBoardIfPassed();
    T.isQPHB = false;
    ClosePanel();
}

void GiveHBDoubleView::ClosePanel() {
    callback = 0;
    armed_ = false;
    GetNode().SetActive(false);
}

void GiveHBDoubleView::TipOpen() { FloatTip(ADtip, GetNode()); }

// --- template

namespace {
const tk::Color kGold = tk::Color::Rgb(255, 226, 140);
const tk::Color kDeepRed = tk::Color::Rgb(140, 20, 30);
const tk::Color kCardRed = tk::Color::Rgb(226, 60, 55);

tk::Node& BuildADtip(tk::Node& parent) {
    auto& image = ui::Image(parent, "ADtip", "ui/toast", {0, -420}, {680, 110});
    ui::Label(image.GetNode(), "Text", "视频还没准备好，请稍后再试", {0, 0}, 42, tk::Color::White(), {640, 90});
    return image.GetNode();
}
}  // namespace

tk::Node& BuildGiveHBDoubleView(tk::Node& parent) {
    tk::Node& root = ui::Empty(parent, kObjectName, {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer);
    auto& view = root.AddComponent<GiveHBDoubleView>();
    ui::Dimmer(root);

    auto& card = ui::Image(root, "main", "ui/panel", {0, 120}, {760, 980}, kCardRed);
    card.raycastTarget = true;
    tk::Node& body = card.GetNode();
    view.main = &body;
    view.bg = &ui::Image(body, "bg", "ui/glow", {0, 170}, {520, 520});
    ui::Image(body, "banner", "ui/banner", {0, 420}, {660, 170});
    ui::Outlined(ui::Label(body, "title", "恭喜获得红包", {0, 430}, 64, kGold, {560, 100}), kDeepRed, 5).bold = true;
    ui::Image(body, "redpacket", "ui/redpacket", {-200, 170}, {130, 160});
    auto& amount = ui::Outlined(ui::Label(body, "getReward", "0.00", {40, 190}, 120, kGold, {380, 150}), kDeepRed, 6);
    amount.bold = true;
    view.getReward = &amount;
    ui::Outlined(ui::Label(body, "unit", "元", {40, 80}, 52, kGold, {200, 70}), kDeepRed, 3);
    view.yuE = &ui::Label(body, "yuE", "", {0, -30}, 40, tk::Color::White(), {680, 70});

    view.doubleBtn = &ui::Button(body, "doubleBtn", "ui/button_yellow", {0, -220}, {520, 150});
    tk::Node& dbl = view.doubleBtn->GetNode();
    ui::Image(dbl, "video", "icon/video", {-180, 4}, {76, 76});
    view.double_txt = &ui::Outlined(ui::Label(dbl, "double_txt", "再领0.00元", {40, 4}, 50, tk::Color::White(), {380, 90}),
                                    tk::Color::Rgb(160, 80, 10), 3);
    view.tip = &ui::Image(body, "tip", "ui/hand", {200, -290}, {110, 110});
    view.tip->raycastTarget = false;
    ui::Label(body, "note", "看视频红包翻倍", {0, -360}, 36, kGold, {600, 60});

    view.closeBtn = &ui::Button(body, "closeBtn", "ui/close", {330, 440}, {84, 84});
    view.DJS = &ui::Image(body, "DJS", "ui/badge", {330, 440}, {70, 70});
    view.DJSText = &ui::Outlined(ui::Label(view.DJS->GetNode(), "Text", "3", {0, 0}, 52, tk::Color::White(), {70, 70}),
                                 kDeepRed, 3);
    view.ADtip = BuildADtip;
    return root;
}

}  // namespace gp
