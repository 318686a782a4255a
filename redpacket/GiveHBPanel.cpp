#include "redpacket/GiveHBPanel.h"

#include <spdlog/spdlog.h>

#include "app/AppKeys.h"
#include "app/Balance.h"
#include "app/Game.h"
#include "app/PanelParts.h"
#include "app/T.h"
#include "app/UiBuild.h"
#include "props/PropBar.h"
#include "redpacket/HBAmount.h"
#include "redpacket/QPHB.h"
#include "redpacket/RedPacketParts.h"
#include "toolkit/Design.h"

namespace gp {

namespace {
constexpr float kWithdrawAt = 100;
}  // namespace

void GiveHBPanel::Awake() {
    Instance = GetHandle<GiveHBPanel>();
    if (doubleBtn) doubleBtn->AddListener([this] { Claim(); });
    if (closeBtn) closeBtn->AddListener([this] { Claim(); });
}

void GiveHBPanel::OnEnable() {
    if (!shown_) {
        shown_ = true;
        // The first bubble's hint hand goes once the player has been paid through here.
        if (T.pfhbshow == 0 && QPHB::loadPfhb) {
            if (auto* bar = PropBar::Instance.Get(); bar && bar->guildShou) bar->guildShou->SetActive(false);
            T.pfhbshow = 1;
            plat::Set(Svc().prefs, kPfhbshowKey, 1);
            QPHB::loadPfhb = false;
        }
        if (main) mainPos = main->localPosition;
    }
    GiveHB();
    StopSequence(countdown_);
    countdown_ = StartSequence(LoadDJS({DJS, DJSText, DJSImg, closeBtn}));
}

void GiveHBPanel::OpenPanel() {
    // Shown again while it is up: a new draw for the new opener.
    if (GetNode().ActiveSelf()) {
        GiveHB();
        return;
    }
    GetNode().SetActive(true);
}

void GiveHBPanel::GiveHB() {
    range = DrawHBAmount(SafeBalance(T.playerYuE), CurrentHBTiers(), Svc().random);
    unpaid_ = true;
    if (getReward) getReward->text = Money2(range);
    if (yuE) yuE->text = "还差" + Money2(kWithdrawAt - SafeBalance(T.playerYuE)) + "元可提现";
}

void GiveHBPanel::Claim() {
    T.ButtonSound();
    LingQu();
    GetNode().SetActive(false);
}

void GiveHBPanel::LingQu() {
    if (!unpaid_) {
        spdlog::info("plain red packet: this showing's amount is already paid");
        return;
    }
    unpaid_ = false;
    const char* source = nullptr;
    bool* flag = nullptr;
    if (T.isOpenRedRainHB) {
        source = "6";
        flag = &T.isOpenRedRainHB;
    } else if (T.isOpenOnlineHB) {
        source = "7";
        flag = &T.isOpenOnlineHB;
    } else if (T.isOpenTargetHB) {
        source = "8";
        flag = &T.isOpenTargetHB;
    }
    Credited paid = Credit(range, {.name = "red packet", .bonus = flag ? source : ""});
    startValue = paid.startValue;
    endValue = paid.endValue;
    doubleHb = range;
    if (flag) *flag = false;
}

// --- template

namespace {
const tk::Color kGold = tk::Color::Rgb(255, 226, 140);
const tk::Color kDeepRed = tk::Color::Rgb(140, 20, 30);
const tk::Color kCardRed = tk::Color::Rgb(226, 60, 55);
}  // namespace

tk::Node& BuildGiveHBPanel(tk::Node& parent) {
    tk::Node& root = ui::Empty(parent, "GiveHBPanel", {0, 0}, {tk::kDesignWidth, tk::kDesignHeight});
    OwnLayer(root, kPanelLayer);
    auto& view = root.AddComponent<GiveHBPanel>();
    ui::Dimmer(root);

    auto& card = ui::Image(root, "main", "ui/panel", {0, 120}, {760, 900}, kCardRed);
    card.raycastTarget = true;
    tk::Node& body = card.GetNode();
    view.main = &body;
    view.bg = &ui::Image(body, "bg", "ui/glow", {0, 140}, {500, 500});
    ui::Image(body, "banner", "ui/banner", {0, 380}, {660, 170});
    ui::Outlined(ui::Label(body, "title", "恭喜获得红包", {0, 390}, 64, kGold, {560, 100}), kDeepRed, 5).bold = true;
    ui::Image(body, "redpacket", "ui/redpacket", {-200, 140}, {130, 160});
    auto& amount = ui::Outlined(ui::Label(body, "getReward", "0.00", {40, 160}, 120, kGold, {380, 150}), kDeepRed, 6);
    amount.bold = true;
    view.getReward = &amount;
    ui::Outlined(ui::Label(body, "unit", "元", {40, 50}, 52, kGold, {200, 70}), kDeepRed, 3);
    view.yuE = &ui::Label(body, "yuE", "", {0, -60}, 40, tk::Color::White(), {680, 70});

    view.doubleBtn = &ui::Button(body, "doubleBtn", "ui/button_yellow", {0, -240}, {480, 150});
    view.double_txt = &ui::Outlined(ui::Label(view.doubleBtn->GetNode(), "double_txt", "领取", {0, 4}, 56,
                                              tk::Color::White(), {380, 90}),
                                    tk::Color::Rgb(160, 80, 10), 3);
    view.closeBtn = &ui::Button(body, "closeBtn", "ui/close", {330, 400}, {84, 84});
    view.DJS = &ui::Image(body, "DJS", "ui/badge", {330, 400}, {70, 70});
    view.DJSText = &ui::Outlined(ui::Label(view.DJS->GetNode(), "Text", "3", {0, 0}, 52, tk::Color::White(), {70, 70}),
                                 kDeepRed, 3);
    return root;
}

}  // namespace gp
