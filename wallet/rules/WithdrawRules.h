// The withdrawal panel's rules as plain data: the six tiers, what the host's tier state
// shows on each slot, the checks of a withdraw press, the shortfall text, and the rows of
// the payout and coin record lists. No game state, so they read as tables in the tests.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "bridge/HostPayloads.h"

namespace gp::wallet {

inline constexpr int kTierSlots = 6;
// Tier amounts in fen by slot: 0.30, 0.50, 1, 2, 5 and 20 yuan. The host's tier state is
// matched to slots by these amounts.
inline constexpr std::array<int, kTierSlots> kTierFen{30, 50, 100, 200, 500, 2000};
// The first withdrawal's target in ten-thousandths of a yuan (0.30 yuan).
inline constexpr int kFirstTxTarget = 3000;
inline constexpr int kCoinsPerFen = 100;

using TierCounts = std::array<int, kTierSlots>;

// Withdrawals left today per slot; a tier missing from the message has none, other amounts
// are ignored, a negative count reads as none.
TierCounts CountsFromTierState(const TaskJsonDate& state);

// What the tier state does to one slot. Fields left empty change nothing on screen.
struct SlotView {
    std::optional<bool> badgeShown;
    std::optional<std::string> countText;
    bool toggleOff = false;     // switch this slot's toggle off ...
    bool nextToggleOn = false;  // ... and the next slot's on
    bool operator==(const SlotView&) const = default;
};
SlotView ViewOfSlot(int slot, int canCount);

// "今日剩余{n}次".
std::string RemainText(int count);

// The reason a withdraw press stops at the tier checks, or nullopt to go on: the tier used
// up today, or the tier below still open.
std::optional<std::string> TierRefusal(const TierCounts& counts, int slot);

// Some tier, from slot 0 upwards, still has a withdrawal left and the coins cover it.
bool AnyTierCovered(const TierCounts& counts, long long coins);

// Videos still to watch before the first withdrawal (may be 0 or less: none).
inline int VideosStillNeeded(int videoCount, int watched) { return videoCount - watched; }

// The shortfall panel's text: what the selected tier still lacks, max(0, tier − balance),
// in yuan with two decimals.
std::string ShortfallText(bool anyTierCovered, int tierFen, double balanceFen);

// The video-count panel's texts for `number` videos still to watch.
struct VideoCountTexts {
    std::string content;
    std::optional<std::string> buttonLabel;  // empty: the label keeps its text
};
inline constexpr std::string_view kSendNowLabel = "点击提现";
VideoCountTexts VideoCountText(int number);

// Yuan from fen in the shortest general form: 30 → "0.3", 100 → "1".
std::string YuanGeneral(double fen);

// One row of the payout list.
struct PayoutRow {
    std::string cash;     // cash_text
    std::string yuan;     // yuan_text
    bool yuanBlack = false;
    std::string failure;  // failureTxt
    std::string time;     // times_text
    bool operator==(const PayoutRow&) const = default;
};
inline constexpr std::string_view kPaidState = "已经支付";
PayoutRow MakePayoutRow(const TxJiLu& record);

// A payout message this short (in characters) means "no records".
inline constexpr std::size_t kShortPayoutMessage = 5;
std::size_t CharacterCount(std::string_view utf8);

// Rows for a payout message, newest first; nullopt for a short message (show the empty
// hint). A message that does not read is refused with a log line: `refused` is set and no
// rows come back.
struct PayoutList {
    bool shortMessage = false;
    bool refused = false;
    std::vector<PayoutRow> rows;
};
PayoutList ReadPayoutList(std::string_view message);

// One row of the coin list.
struct CoinRow {
    std::optional<std::string> type;  // unknown types leave the label unchanged
    std::string click;
    std::string show;
    std::string reward;
    bool operator==(const CoinRow&) const = default;
};
CoinRow MakeCoinRow(int type, int reward, int click, int show);

}  // namespace gp::wallet
