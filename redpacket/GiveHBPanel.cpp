/*
 * Shows a plain red packet and credits it when the player takes it, keeping the amount in storage
 * as a debt until then. OweGiveHB or GiveHB stores the debt, GiveHB loads it into the panel, and
 * LingQu credits and deletes it. ResumeOwedGiveHB brings back one left by an earlier run. There is
 * room for a single debt, so OweGiveHB settles an older one before drawing.
 */
#include "redpacket/GiveHBPanel.h"

#include <cmath>
#include <optional>

#include <spdlog/spdlog.h>

#include "app/Balance.h"
#include "app/Feature.h"
#include "app/Game.h"
#include "app/T.h"
#include "redpacket/HBAmount.h"
#include "redpacket/QPHB.h"
#include "redpacket/RedPacketOpeners.h"
#include "redpacket/RedPacketRecord.h"

namespace gp {

namespace {
struct Owed {
    float amount;
    std::string source;
};

std::optional<Owed> LoadOwed() {
    auto& prefs = Svc().prefs;
    // The amount key alone decides whether a debt exists, so a stored 0 is still a debt. A source
    // left behind without an amount is not read and is overwritten by the next StoreOwed.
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
    // One batch, so a new amount is not left paired with the previous packet's source.
    plat::PrefBatch batch(prefs);
    plat::Set(prefs, kOwedHB, owed.amount);
    plat::Set(prefs, kOwedHBSource, owed.source);
}

// The source the opener set, in the order the flows have always been read.
std::string FlaggedSource() {
    const auto& flows = GiveHBPanel::flows.Get();
    // If several flags are set the first one here wins, rain before timed before milestone. With
    // none set the source is empty and LingQu credits without a bonus code.
    if (flows.rain) return "6";
    if (flows.timed) return "7";
    if (flows.milestone) return "8";
    return {};
}

float DrawPlain() { return DrawHBAmount(SafeBalance(T.playerYuE), RedPackets().tiers, Svc().random); }
}  // namespace

// The pointer refers to a member of this object, so writing through it changes the shared flow.
// Callers must test for null, which an empty or unknown source gives.
bool* PlainPacketFlows::Of(std::string_view source) {
    if (source == "6") return &rain;
    if (source == "7") return &timed;
    if (source == "8") return &milestone;
    return nullptr;
}

void OweGiveHB(const std::string& source) {
    auto& prefs = Svc().prefs;
    plat::PrefBatch batch(prefs);
    if (auto earlier = LoadOwed()) {
        spdlog::info("plain red packet: {} still owed is paid before the next is drawn", earlier->amount);
        // Credited before DrawPlain runs below, so the new amount is drawn against the raised
        // balance.
        Credit(earlier->amount, {.name = "red packet owed", .redPacket = true});
        // An open panel may still be showing the amount just credited; without this its button
        // could credit it a second time.
        if (auto* panel = GiveHBPanel::Instance.Get()) panel->ForgetUnpaid();
    }
    StoreOwed(Owed{DrawPlain(), source});
}

bool ResumeOwedGiveHB() {
    auto owed = LoadOwed();
    if (!owed) return false;
    spdlog::info("plain red packet: {} owed from the last run is shown again", owed->amount);
    // The flags live in memory only, so the one belonging to the stored source is raised again.
    // Source "8" gets type 2 and the others type 1.
    if (bool* flag = GiveHBPanel::flows.Get().Of(owed->source)) *flag = true;
    GiveHBPanel::flows.Get().type = owed->source == "8" ? 2 : 1;
    OpenGiveHBPanel();
    return true;
}

void GiveHBPanel::Awake() {
    Instance = GetHandle<GiveHBPanel>();
    if (doubleBtn) doubleBtn->AddListener([this] { Claim(); });
    if (closeBtn) closeBtn->AddListener([this] { Claim(); });
}

void GiveHBPanel::Showing(bool first) {
    // The first bubble's hint hand goes once the player has been paid through here.
    if (first && RedPackets().pfhbshow == 0 && QPHB::loadPfhb) {
        RunOpener("HideStartGuide");
        RedPackets().pfhbshow = 1;
        plat::Set(Svc().prefs, kPfhbshowKey, 1);
        QPHB::loadPfhb = false;
    }
    GiveHB();
}

void GiveHBPanel::OpenPanel() {
    // Shown again while it is up: a new draw for the new opener.
    if (GetNode().ActiveSelf()) {
        // A debt still unpaid is loaded again with the same amount, so reopening does not redraw
        // it. A fresh draw happens only when nothing is owed.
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
    ShowAmount();
}

// Both buttons lead here, so closing the panel pays just as taking the packet does.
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
    // Cleared before the credit, so a second press during the same showing pays nothing.
    unpaid_ = false;
    // Looked up by the stored source rather than by whichever flag is set, so only this packet's
    // flow is ended. Source "6" credits with bonus "6" and clears rain.
    bool* flag = flows.Get().Of(source_);
    {
        // The balance and the end of the debt are one write.
        auto& prefs = Svc().prefs;
        // Split apart, a stop between the two writes could pay the packet and still leave it owed,
        // or drop the debt unpaid.
        plat::PrefBatch batch(prefs);
        Credit(range, {.name = "red packet", .bonus = flag ? std::string_view(source_) : std::string_view(), .redPacket = true});
        prefs.Delete(kOwedHB.name);
        prefs.Delete(kOwedHBSource.name);
    }
    if (flag) *flag = false;
}

tk::Node& BuildGiveHBPanel(tk::Node& parent) {
    tk::Node& root = BuildPayingRoot(parent, "GiveHBPanel");
    BuildPayingCard(root, root.AddComponent<GiveHBPanel>(), false);
    return root;
}

}  // namespace gp
