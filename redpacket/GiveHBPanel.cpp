#include "redpacket/GiveHBPanel.h"

#include <cmath>
#include <optional>

#include <spdlog/spdlog.h>

#include "app/Balance.h"
#include "app/Feature.h"
#include "app/Game.h"
#include "app/PanelParts.h"
#include "app/T.h"
#include "app/UiBuild.h"
#include "redpacket/HBAmount.h"
#include "redpacket/QPHB.h"
#include "redpacket/RedPacketOpeners.h"
#include "redpacket/RedPacketParts.h"
#include "redpacket/RedPacketRecord.h"
#include "toolkit/Design.h"

namespace gp {

namespace {
constexpr float kWithdrawAt = 100;

struct Owed {
    float amount;
    std::string source;
};

std::optional<Owed> LoadOwed() {
    auto& prefs = Svc().prefs;
    if (!prefs.Has(kOwedHB.name)) return std::nullopt;
    const float amount = plat::Get(prefs, kOwedHB, 0.0f);
    if (!std::isfinite(amount) || amount < 0) {
        spdlog::warn("plain red packet: the owed amount {} is not an amount; dropped", amount);
        prefs.Delete(kOwedHB.name);
        return std::nullopt;
    }
    return Owed{amount, plat::Get(prefs, kOwedHBSource, "")};
}

void StoreOwed(const Owed& owed) {
    auto& prefs = Svc().prefs;
    plat::PrefBatch batch(prefs);
    plat::Set(prefs, kOwedHB, owed.amount);
    plat::Set(prefs, kOwedHBSource, owed.source);
}

bool* SourceFlag(const std::string& source) {
    auto& flows = GiveHBPanel::flows.Get();
    if (source == "6") return &flows.rain;
    if (source == "7") return &flows.timed;
    if (source == "8") return &flows.milestone;
    return nullptr;
}

// The source the opener set, in the order the flows have always been read.
std::string FlaggedSource() {
    const auto& flows = GiveHBPanel::flows.Get();
    if (flows.rain) return "6";
    if (flows.timed) return "7";
    if (flows.milestone) return "8";
    return {};
}

float DrawPlain() { return DrawHBAmount(SafeBalance(T.playerYuE), RedPackets().tiers, Svc().random); }
}  // namespace

void OweGiveHB(const std::string& source) {
    auto& prefs = Svc().prefs;
    plat::PrefBatch batch(prefs);
    if (auto earlier = LoadOwed()) {
        spdlog::info("plain red packet: {} still owed is paid before the next is drawn", earlier->amount);
        Credit(earlier->amount, {.name = "red packet owed", .redPacket = true});
        if (auto* panel = GiveHBPanel::Instance.Get()) panel->ForgetUnpaid();
    }
    StoreOwed(Owed{DrawPlain(), source});
}

bool ResumeOwedGiveHB() {
    auto owed = LoadOwed();
    if (!owed) return false;
    spdlog::info("plain red packet: {} owed from the last run is shown again", owed->amount);
    if (bool* flag = SourceFlag(owed->source)) *flag = true;
    GiveHBPanel::flows.Get().type = owed->source == "8" ? 2 : 1;
    OpenGiveHBPanel();
    return true;
}

void GiveHBPanel::Awake() {
    Instance = GetHandle<GiveHBPanel>();
    if (doubleBtn) doubleBtn->AddListener([this] { Claim(); });
    if (closeBtn) closeBtn->AddListener([this] { Claim(); });
}

void GiveHBPanel::OnEnable() {
    if (!shown_) {
        shown_ = true;
        // The first bubble's hint hand goes once the player has been paid through here.
        if (RedPackets().pfhbshow == 0 && QPHB::loadPfhb) {
            RunOpener("HideStartGuide");
            RedPackets().pfhbshow = 1;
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
    if (auto owed = LoadOwed()) {
        range = owed->amount;
        source_ = owed->source;
    } else {
        // An opener that spent no claim of its own: owed from the draw on.
        range = DrawPlain();
        source_ = FlaggedSource();
        StoreOwed(Owed{range, source_});
    }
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
    bool* flag = SourceFlag(source_);
    Credited paid;
    {
        // The balance and the end of the debt are one write.
        auto& prefs = Svc().prefs;
        plat::PrefBatch batch(prefs);
        paid = Credit(range, {.name = "red packet", .bonus = flag ? std::string_view(source_) : std::string_view(), .redPacket = true});
        prefs.Delete(kOwedHB.name);
        prefs.Delete(kOwedHBSource.name);
    }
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
