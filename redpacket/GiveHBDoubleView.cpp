/*
 * Credits a drawn red packet when the view first shows and can credit the same amount once more.
 * GiveHB arms that second payment. PaySecond spends it, reached from the host's video answer or
 * straight from the button when istest is set, and ClosePanel drops it. The shared flow must be
 * set before the first showing, because GiveHB reads it for the bonus; CloseBtn and PaySecond
 * clear its bubble flag on the way out.
 */
#include "redpacket/GiveHBDoubleView.h"

#include <spdlog/spdlog.h>

#include "app/Balance.h"
#include "app/Game.h"
#include "app/GameBoard.h"
#include "app/GameRoot.h"
#include "app/PanelParts.h"
#include "app/T.h"
#include "app/TaskFeed.h"
#include "redpacket/HBAmount.h"
#include "redpacket/RedPacketRecord.h"

namespace gp {

namespace {
// The host sends the doubling video's outcome to the object of this name.
constexpr const char* kObjectName = "GiveHBDoubleView";

// Does nothing without a board or while its level is still being played, so callers need not check
// first.
void SetUpBoardIfPassed() {
    if (auto* board = CurrentBoard(); board && board->LevelPassed()) board->SelectReset();
}
}  // namespace

// Type 1 reports the level before the current one: with reportlevel 6 it ends in "level,5", while
// types 2 to 4 end in "level,6". An unknown type gives an empty string, and PaySecond then reports
// nothing.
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

// Later showings pay nothing from here; another payment takes a separate GiveHB call.
void GiveHBDoubleView::Showing(bool first) {
    if (first) GiveHB();
}

void GiveHBDoubleView::Update(float dt) { gate.Update(dt, *this); }

// Reopened over whatever opened it (the sign-in), not behind it where it was first made.
void GiveHBDoubleView::OpenPanel() {
    GetNode().SetAsLastSibling();
    GetNode().SetActive(true);
}

void GiveHBDoubleView::GiveHB() {
    // Drawn before Credit raises the balance, so the tiers are judged on what the player had
    // before this packet.
    range = DrawHBAmount(SafeBalance(T.playerYuE), RedPackets().tiers, Svc().random);
    Credit(range, {.name = "doubling red packet", .bonus = flow.Get().bubble ? "4" : "3", .redPacket = true});
    doubleHb = range;
    armed_ = true;
    ShowAmount();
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
    flow.Get().bubble = false;
    // Also disarms the second payment, so a video answer that arrives after the close finds
    // nothing to pay.
    ClosePanel();
}

void GiveHBDoubleView::VideoCallback(const std::string& status) {
    ViewVideoGate::Outcome outcome = gate.OnStatus(status, true);
    if (outcome == ViewVideoGate::Outcome::Granted) {
        PaySecond();
        return;
    }
    // A refusal leaves the payment armed, so the player can press the button again and a later
    // granted video still pays.
    if (outcome == ViewVideoGate::Outcome::Ignored) spdlog::info("doubling video answered '{}': nothing paid", status);
    // The view stays open with its first payment. A board in play is kept: only a passed
    // level's board is set up anew.
    if (!flow.Get().bubble) SetUpBoardIfPassed();
}

void GiveHBDoubleView::PaySecond() {
    if (!armed_) {
        spdlog::info("doubling video answered again or after the view closed: nothing paid");
        return;
    }
    // Disarmed before anything is credited, so a repeated answer stops at the test above.
    armed_ = false;
    AddMeiRiRenWu(2);
    // Only the second half is credited here, but the reported figure is the total: a draw of 0.2
    // credits 0.2 again and reports 0.4.
    Credit(doubleHb, {.name = "doubled red packet", .bonus = "5", .reported = doubleHb * 2, .redPacket = true});
    T.SetPerActiveAdView();
    if (std::string event = DoubleVideoEvent(flow.Get().type, T.reportlevel); !event.empty()) T.Report(event);
    SetUpBoardIfPassed();
    flow.Get().bubble = false;
    ClosePanel();
}

void GiveHBDoubleView::ClosePanel() {
    armed_ = false;
    GetNode().SetActive(false);
}

void GiveHBDoubleView::TipOpen() { FloatTip(ADtip, GetNode()); }

tk::Node& BuildGiveHBDoubleView(tk::Node& parent) {
    // Uses the same constant that DoubleBtn sends to the host, so the answer finds this object.
    // The two must stay equal.
    tk::Node& root = BuildPayingRoot(parent, kObjectName);
    BuildPayingCard(root, root.AddComponent<GiveHBDoubleView>(), true);
    return root;
}

}  // namespace gp
