/*
 * Runs a full-screen card whose two buttons lead to the same claim, behind a gate that stays shut
 * for three seconds after a press. ShowVideo takes the press, GiveCoinEvent picks a task reward or
 * a rewarded video from two flags in HostFigures, and the answer comes back through the route set
 * on GameRoot for a task, or through a callback for a video. Either success ends in OpenNextPanel
 * followed by ClosePanel. awaitingTask_ ties a task answer to a request made here, while isthreeOk
 * and times hold the gate that Update reopens.
 */
#include "redpacket/GuoGuangHBView.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "app/GameRoot.h"
#include "app/HostFigures.h"
#include "app/PanelParts.h"
#include "app/T.h"
#include "app/Toast.h"
#include "app/UiBuild.h"
#include "bridge/AdUtility.h"
#include "bridge/VideoRequest.h"
#include "platform/core/Format.h"
#include "redpacket/GiveHBDoubleView.h"
#include "redpacket/RewardPanels.h"
#include "redpacket/TaskRewardPanel.h"
#include "toolkit/Design.h"

namespace gp {

namespace {
constexpr int kTaskCode = 11;
constexpr float kFadeIn = 1;
constexpr float kGuardSeconds = 3;
constexpr double kCoinsPerYuan = 10000;
constexpr double kMaxTaskYuan = 10000;
}  // namespace

void GuoGuangHBView::Awake() {
    Instance = GetHandle<GuoGuangHBView>();
    // Both buttons claim: the free task rewards first, then a video.
    if (KAI) KAI->AddListener([this] { ShowVideo(); });
    if (Close) Close->AddListener([this] { ShowVideo(); });
    if (auto* root = GameRoot::Instance.Get()) {
        // GameRoot keeps this route, so it holds a handle and looks the view up when the answer
        // comes; a captured pointer could outlive the view.
        root->moneyCallbackRoute = [handle = GetHandle<GuoGuangHBView>()] {
            if (auto* view = handle.Get()) {
                view->OnMoneyCallback();
            } else {
                spdlog::info("task reward answered with no level-pass red packet open; nothing to show");
            }
        };
    }
}

void GuoGuangHBView::OnEnable() {
    if (!shown_) {
        shown_ = true;
        // Taken on the first showing only, so a later enable cannot record a position the tip has
        // since been moved to.
        if (tip) originPos = tip->GetNode().localPosition;
    }
    GetNode().SetAsLastSibling();
    if (myCanvas) {
        myCanvas->alpha = 0;
        GetScene().Tweens().Fade(*myCanvas, 1, kFadeIn);
    }
}

void GuoGuangHBView::Update(float dt) {
    if (isthreeOk) return;
    // Time is summed only while the gate is shut. With 1.2 s gathered the view asks to be woken in
    // 1.8 s; at 3 s or more the sum returns to 0, so the next shut period starts from nothing.
    times += dt;
    if (times >= kGuardSeconds) {
        times = 0;
        isthreeOk = true;
    } else {
        WakeIn(kGuardSeconds - times);
    }
}

void GuoGuangHBView::OpenPanel() { GetNode().SetActive(true); }

void GuoGuangHBView::ClosePanel() {
    if (myCanvas) myCanvas->alpha = 0;
    GetNode().SetActive(false);
}

void GuoGuangHBView::ShowVideo() {
    T.ButtonSound();
    // In test mode the next panel opens at once, with no request to the host and no look at the
    // gate.
    if (auto* root = GameRoot::Instance.Get(); root && root->istest) {
        OpenNextPanel();
        ClosePanel();
        return;
    }
    if (!isthreeOk) {
        FloatTip(ADTip2, GetNode());
        return;
    }
    // Shut before the request goes out, so a second press within the guard time cannot send
    // another.
    isthreeOk = false;
    GiveCoinEvent();
}

void GuoGuangHBView::GiveCoinEvent() {
    // Each flag is dropped before its request, so it is spent once: with both set, the first claim
    // asks for reward 1, the next for reward 2 and the one after for a video. awaitingTask_ is
    // also raised before the call, so an answer arriving during the call would still be accepted.
    if (HostFigures::oneHbNoGet) {
        HostFigures::oneHbNoGet = false;
        awaitingTask_ = true;
        AdUtility::GetTaskReward(kTaskCode, 1, false);
    } else if (HostFigures::twoHbNoGet) {
        HostFigures::twoHbNoGet = false;
        awaitingTask_ = true;
        AdUtility::GetTaskReward(kTaskCode, 2, false);
    } else {
        // The view may be gone when the answer comes, hence the handle. A status other than the
        // two tested here leaves the card open and shows nothing.
        RequestRewardedVideo(2, [handle = GetHandle<GuoGuangHBView>()](const std::string& status) {
            auto* view = handle.Get();
            if (!view) return;
            if (status == "suss") {
                view->OpenNextPanel();
                view->ClosePanel();
            } else if (status == "error") {
                ShowToast("奖励领取失败");
            }
        });
    }
}

void GuoGuangHBView::OnMoneyCallback() {
    if (!awaitingTask_ || !GetNode().ActiveSelf()) {
        spdlog::info("task reward answered for no request of the level-pass red packet; nothing to show");
        return;
    }
    // Lowered before anything opens, so a second answer to the same request is ignored.
    awaitingTask_ = false;
    OpenNextPanel();
    ClosePanel();
    // The task reward's yuan (the first number of the answer) shown as its coins.
    auto* root = GameRoot::Instance.Get();
    std::string text = root ? root->lastMoneyCallback : std::string();
    // With no comma, find gives npos and the whole text is parsed. An answer of "0.35,x" gives
    // 0.35 yuan and 3500 coins; the upper limit of 10000 yuan gives 100,000,000 coins, which still
    // fits an int. The next panel is already open by now, so an unusable figure costs only the
    // coin display.
    auto yuan = plat::text::TryParseDouble(text.substr(0, text.find(',')));
    if (!yuan || *yuan <= 0 || *yuan > kMaxTaskYuan) {
        spdlog::info("task reward answered '{}': no coins to show", text);
        return;
    }
    if (auto* panel = EnsureTaskRewardPanel()) {
        panel->ShowRewardPanel(static_cast<int>(std::lround(*yuan * kCoinsPerYuan)), 0);
    }
}

void GuoGuangHBView::OpenNextPanel() {
    // Set before the panel is shown, so the type is in place if the showing reads it.
    GiveHBDoubleView::flow.Get().type = 1;
    isNextPanel = true;
    ShowHeldRewardPanel();
}

void GuoGuangHBView::KaiShowNext() {
    OpenNextPanel();
    ClosePanel();
}

// --- template

namespace {
const tk::Color kGold = tk::Color::Rgb(255, 226, 140);
const tk::Color kDeepRed = tk::Color::Rgb(140, 20, 30);
const tk::Color kCardRed = tk::Color::Rgb(226, 60, 55);

tk::Node& BuildADTip2(tk::Node& parent) {
    auto& image = ui::Image(parent, "ADTip2", "ui/toast", {0, -420}, {680, 110});
    ui::Label(image.GetNode(), "Text", "视频还没准备好，请稍后再试", {0, 0}, 42, tk::Color::White(), {640, 90});
    return image.GetNode();
}
}  // namespace

tk::Node& BuildGuoGuangHBView(tk::Node& parent) {
    tk::Node& root = ui::Empty(parent, "GuoGuangHBView", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    // Above the prop that the next board brings, so the red packet is seen first.
    OwnLayer(root, kPanelLayer + 1);
    // Awake adds listeners only to buttons that are already set, so KAI and Close must be filled
    // in before it runs.
    auto& view = root.AddComponent<GuoGuangHBView>();
    view.myCanvas = &root.AddComponent<tk::CanvasGroup>();
    ui::Dimmer(root);
    auto& card = ui::Image(root, "main", "ui/panel", {0, 100}, {700, 880}, kCardRed);
    card.raycastTarget = true;
    tk::Node& body = card.GetNode();
    ui::Outlined(ui::Label(body, "title", "过关红包", {0, 340}, 72, kGold, {560, 100}), kDeepRed, 5).bold = true;
    view.tip_txt = &ui::Label(body, "tip_txt", "恭喜过关，送您一个现金红包", {0, 230}, 40, tk::Color::White(), {620, 70});
    ui::Image(body, "glow", "ui/glow", {0, 20}, {440, 440});
    view.KAI = &ui::Button(body, "KAI", "ui/redpacket", {0, 20}, {260, 300});
    ui::Outlined(ui::Label(view.KAI->GetNode(), "Text", "開", {0, -75}, 76, kGold, {200, 100}), kDeepRed, 5).bold = true;
    view.bili = &ui::Label(body, "bili", "点击拆开，现金红包立即到账", {0, -230}, 40, kGold, {600, 60});
    view.tip = &ui::Image(body, "tip", "ui/hand", {120, -80}, {110, 110});
    view.tip->raycastTarget = false;
    view.Close = &ui::Button(body, "Close", "ui/close", {300, 380}, {84, 84});
    view.ADTip2 = BuildADTip2;
    return root;
}

}  // namespace gp
