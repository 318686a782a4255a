/*
 * Turns host messages and plain numbers into what the withdrawal screens display.
 * CountsFromTierState reduces the tier state to one count per slot, and those counts feed the slot
 * view, the refusal check and the coverage check. The other functions write the shortfall and
 * video texts and the rows of the two record lists. Nothing here keeps state between calls:
 * results depend on the arguments and the constants in the header.
 */
#include "wallet/rules/WithdrawRules.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "bridge/HostText.h"
#include "platform/core/Format.h"

namespace gp::wallet {

TierCounts CountsFromTierState(const TaskJsonDate& state) {
    TierCounts counts{};
    for (const TxTask& task : state.TxTask) {
        // Slots are found by amount and not by position in the message: 200 fen lands in slot 3.
        // If an amount appears twice, the later entry wins.
        auto slot = std::find(kTierFen.begin(), kTierFen.end(), task.CurMoney);
        if (slot == kTierFen.end()) {
            spdlog::debug("tier state: no slot for {} fen; ignored", task.CurMoney);
            continue;
        }
        counts[static_cast<std::size_t>(slot - kTierFen.begin())] = std::max(0, task.getRemainTimes);
    }
    return counts;
}

std::string RemainText(int count) { return "今日剩余" + std::to_string(count) + "次"; }

SlotView ViewOfSlot(int slot, int canCount) {
    SlotView view;
    const bool last = slot == kTierSlots - 1;
    if (canCount <= 0) {
        view.badgeShown = true;
        view.countText = "明日再来提现";
        // A used-up slot passes the selection on to the next one. The last slot has no next, so
        // its toggle is left alone.
        view.toggleOff = view.nextToggleOn = !last;
        return view;
    }
    // The lowest tier always keeps its badge; a higher tier with one left shows none.
    if (canCount == 1 && slot != 0) {
        view.badgeShown = false;
        return view;
    }
    // The badge shows again with the count: a new day can lift a hidden slot back above 1.
    view.badgeShown = true;
    view.countText = RemainText(canCount);
    return view;
}

std::optional<std::string> TierRefusal(const TierCounts& counts, int slot) {
    if (slot < 0 || slot >= kTierSlots) return "该项今日提现已满请明天再来";
    if (counts[static_cast<std::size_t>(slot)] <= 0) return "该项今日提现已满请明天再来";
    // Tiers open in order. With counts {0, 2, 1, ...} slot 1 passes because slot 0 is used up,
    // while slot 2 is refused because slot 1 still has 2. The test slot > 0 keeps the index from
    // reaching -1.
    if (slot > 0 && counts[static_cast<std::size_t>(slot - 1)] > 0) return "请先提现上一档";
    return std::nullopt;
}

bool AnyTierCovered(const TierCounts& counts, long long coins) {
    for (int slot = 0; slot < kTierSlots; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        // Slot 0 needs 30 * 100 = 3000 coins. The amount is widened before the multiplication so
        // the product is computed in long long.
        if (counts[i] >= 1 && coins >= static_cast<long long>(kTierFen[i]) * kCoinsPerFen) return true;
    }
    return false;
}

std::string ShortfallText(bool anyTierCovered, int tierFen, double balanceFen) {
    if (anyTierCovered) return "当前可提现";
    // A 500 fen tier with a balance of 320 fen gives 1.80; a balance above the tier gives 0.00,
    // not a negative amount.
    const double missingYuan = std::max(0.0, (tierFen - balanceFen) * 0.01);
    return "您的账户金额不足，还差<color=red>" + plat::text::Fixed(missingYuan, 2) +
           "</color>元即可提现，您可以点击下方直接领现金按钮快速提现";
}

VideoCountTexts VideoCountText(int number) {
    if (number <= 0) return {"已完成任务", std::string(kSendNowLabel)};
    // The target of 3000 prints as 0.30. The button label stays empty here, so the button is not
    // renamed while videos remain.
    return {"为防止恶意用户，第一次提现需要观看<color=red>" + std::to_string(number) + "</color>次视频解锁<color=red>" +
                plat::text::Fixed(kFirstTxTarget * 0.0001, 2) + "</color>元红包",
            std::nullopt};
}

std::string YuanGeneral(double fen) { return plat::text::General(fen * 0.01, 15); }

PayoutRow MakePayoutRow(const TxJiLu& record) {
    PayoutRow row;
    row.cash = YuanGeneral(record.Money) + "元现金";
    row.time = EscapeMarkup(record.Time);
    // Any state other than the paid text counts as unpaid: the row shows "+0元" and gives the state
    // as its reason, while cash still names the requested amount.
    if (record.TaskState != kPaidState) {
        row.yuan = "+0元";
        row.yuanBlack = true;
        row.failure = EscapeMarkup(record.TaskState);
    } else {
        row.yuan = "+" + YuanGeneral(record.Money) + "元";
    }
    return row;
}

std::size_t CharacterCount(std::string_view utf8) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), one per character: "已完成"
    // is 9 bytes but counts as 3.
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

PayoutList ReadPayoutList(std::string_view message) {
    PayoutList list;
    // Tested before parsing, so a short message is not reported as unreadable.
    if (CharacterCount(message) <= kShortPayoutMessage) {
        list.shortMessage = true;
        return list;
    }
    std::optional<TxJiLuDate> records = ParseTxJiLuDate(message);
    if (!records) {
        spdlog::warn("payout records do not read; the list stays as it was");
        list.refused = true;
        return list;
    }
    // Walks the records backwards, so the last one in the message becomes the first row.
    for (auto it = records->TxRecord.rbegin(); it != records->TxRecord.rend(); ++it) list.rows.push_back(MakePayoutRow(*it));
    return list;
}

CoinRow MakeCoinRow(int type, int reward, int click, int show) {
    CoinRow row;
    switch (type) {
        case 2: row.type = "奖励类型：启动奖励"; break;
        case 1: row.type = "奖励类型：广告展示奖励"; break;
        case 0: row.type = "奖励类型：任务奖励"; break;
        // An unknown type leaves row.type empty, but the three amounts below are still filled.
        default: break;
    }
    row.click = "额外收益:" + std::to_string(click);
    row.show = "观看收益:" + std::to_string(show);
    // The total is the reward as passed in; it is not added up from click and show.
    row.reward = "总收益:" + std::to_string(reward);
    return row;
}

}  // namespace gp::wallet
