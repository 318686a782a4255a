// The simulated host's own state, kept in <data dir>/host.sqlite3: the coin wallet (cash is
// coins / 100 fen), withdrawals per tier and day, payout records, reward records and the
// claims of task rewards. Every change is one transaction, durable when the call returns (a
// payment with its records and claim included: a kill never leaves one without the other);
// values are bound as parameters. A damaged file is moved aside to
// host.sqlite3.corrupt-<local time> and a fresh one started; a folder that cannot hold the
// file runs the store in memory (logged). Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {

inline constexpr int kCoinsPerFen = 100;

struct WithdrawalRecord {
    int id = 0;
    std::string method;
    std::string time;
    int fen = 0;
    std::string state;
};

struct RewardRecord {
    int rewardType = 0;
    int total = 0;
    int imp = 0;
    int click = 0;
};

class HostStore {
public:
    static constexpr const char* kFileName = "host.sqlite3";

    explicit HostStore(const std::filesystem::path& dataDir);
    ~HostStore();
    HostStore(const HostStore&) = delete;
    HostStore& operator=(const HostStore&) = delete;

    bool IsPersistent() const;

    std::int64_t Coins() const;
    // Adds (or with a negative delta takes) coins; never below 0. Returns the new count.
    std::int64_t AddCoins(std::int64_t delta);

    int Withdrawn(const std::string& day, int fen) const;
    // Takes fen × 100 coins, counts the tier for the day and records the payout, all or
    // nothing; false when the coins do not cover it.
    bool Withdraw(const std::string& day, int fen, const std::string& time, const std::string& method);
    bool AnyWithdrawal(const std::string& day) const;
    std::vector<WithdrawalRecord> Withdrawals() const;

    void AddReward(const RewardRecord& record);
    std::vector<RewardRecord> Rewards() const;

    // Pays `record.total` coins and records the reward, all or nothing. Returns the new coin
    // count, or nothing when the store refused it (nothing changed then).
    std::optional<std::int64_t> Pay(const RewardRecord& record);
    // Claims task (code, param), pays `record.total` coins and records the reward, all or
    // nothing; false when the task was claimed already or the store refused it.
    bool PayTask(int code, int param, const RewardRecord& record);

    bool Claimed(int code, int param) const;
    void Claim(int code, int param);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace host
