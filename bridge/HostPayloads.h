// The payloads the host sends with its messages, read into records by exact field name.
//
// Every reader refuses (nullopt, one log line) a text that is too long, not the expected
// JSON shape, or has a field of the wrong type; missing fields take 0, false or empty.
// Refused payloads grant nothing: callers stop at a nullopt. Pure functions, no game state,
// so the fuzz targets can drive them directly.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gp {

// A host payload longer than this is refused whatever it holds.
inline constexpr std::size_t kMaxHostPayloadBytes = 256 * 1024;
// Lists longer than this (tiers, records) are refused.
inline constexpr std::size_t kMaxHostListEntries = 1000;

// The coin result of onCoinCallBack. `rewardType`, `number` and `totalNumber` are required
// and must be non-negative; a result without them is refused.
struct CoinData {
    int rewardType = 0;  // 0 task, 1 advertisement (video), 2 install
    int number = 0;      // coins granted by this result
    int amount = 0;      // cash value granted, in fen
    int impReward = 0;
    int clickReward = 0;
    int totalNumber = 0;  // coin total after this result
    int totalAmount = 0;  // cash total after this result, in fen
    int adPrice = 0;
    bool isMulti = false;
    int installReward = 0;
};

// One withdrawal tier of the tier-state message.
struct TxTask {
    int CurMoney = 0;  // tier amount in fen
    int NeedCount = 0;
    int Status = 0;
    int TaskType = 0;
    int TotalCount = 0;
    int AmountType = 0;
    int getRemainTimes = 0;  // withdrawals of this tier still allowed today
};

// The tier-state message onTaskCallBack.
struct TaskJsonDate {
    bool todayAlready = false;
    std::vector<::gp::TxTask> TxTask;
};

// One payout record.
struct TxJiLu {
    int Id = 0;
    std::string Method;
    std::string Time;  // shown unchanged
    int Money = 0;     // fen
    std::string TaskState;  // "已经支付" paid, anything else the failure reason
};

// The payout record message onRecordCallBack.
struct TxJiLuDate {
    std::vector<::gp::TxJiLu> TxRecord;
};

// One reward record of RecordCallBack.
struct CoinRecord {
    int rewardType = 0;  // 0 task, 1 advertisement display, 2 start-up/install
    int totalReward = 0;
    int impReward = 0;
    int clickReward = 0;
};

// The WeChat login text: avatar address, ",", nickname, ",", coin count.
struct LoginPayload {
    std::string avatarUrl;
    std::string nickname;
    int coins = 0;
};

// A login text longer than this is refused.
inline constexpr std::size_t kMaxLoginPayloadBytes = 4096;

std::optional<CoinData> ParseCoinData(std::string_view text);
std::optional<TaskJsonDate> ParseTaskJsonDate(std::string_view text);
std::optional<TxJiLuDate> ParseTxJiLuDate(std::string_view text);
std::optional<std::vector<CoinRecord>> ParseCoinRecords(std::string_view text);
// Fewer than three fields, or a coin field that is not a decimal integer, is refused. The
// log line never carries the address or the nickname.
std::optional<LoginPayload> ParseLoginPayload(std::string_view text);

}  // namespace gp
