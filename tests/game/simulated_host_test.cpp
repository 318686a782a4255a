// The simulated host on its own: answers come later, never inside the call; videos end with
// one outcome message; withdrawals check the tier's daily count and the balance; task
// rewards are claimed once; the state lives in host.sqlite3 across runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>

#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <unistd.h>

#include "bridge/HostPayloads.h"
#include "host/HostIcon.h"
#include "host/SimulatedHost.h"
#include "platform/core/Clock.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using plat::HostArg;
using plat::HostMessage;

// Process id plus a random number keeps the stores of test runs going on at the same time apart.
// The directory and all in it go with the object, so whatever has the store open must be destroyed
// first.
struct TempDir {
    fs::path path = fs::temp_directory_path() /
                    ("glintpop-host-" + std::to_string(::getpid()) + "-" + std::to_string(std::random_device{}()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

// Drives a host on its own store directory and a clock that the tests move by hand. Tests send
// requests through Call, then let time pass with After or Only, which also collect the answers.
struct HostFixture {
    // These registrations name the objects that later answers are addressed to. They enter the
    // host's call log too, so a test that counts calls must add three.
    explicit HostFixture(HostOptions options = {}) : host(dir.path, clock, std::move(options)) {
        Call("setCoinsChangeListener", {std::string("AndroidCallBack")});
        Call("setVideoListener", {std::string("AndroidCallBack")});
        Call("setRewardRecordCallback", {std::string("TiXianPanel")});
    }
    // Member order matters: the host is built from dir and clock, so both must be declared before
    // it. Destruction runs in reverse, so the host is gone before its directory is removed.
    TempDir dir;
    plat::ManualClock clock{plat::MakeDateTime(2024, 3, 5, 10, 0, 0)};
    SimulatedHost host;

    plat::HostResult Call(const std::string& method, std::vector<HostArg> args = {}) {
        return host.CallStatic(kHostClassName, method, std::move(args));
    }
    // Ticks `seconds` in frames of 1/60 s and returns what was posted.
    std::vector<HostMessage> After(double seconds) {
        // The last step is cut to what remains, so 0.02 s is one full frame and one of about 0.003
        // s. The 1e-9 margin keeps rounding in the summed t from adding a sliver of a frame at the
        // end.
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) host.Tick(std::min(1.0 / 60, seconds - t));
        return host.DrainMessages();
    }
    // Expects exactly one message in the given time, from any sender. On another count it records
    // a failure and returns an empty text, which keeps messages[0] from being read on an empty
    // list.
    std::string Only(const std::string& object, const std::string& method, double seconds = 0.2) {
        auto messages = After(seconds);
        EXPECT_EQ(messages.size(), 1u);
        if (messages.size() != 1) return {};
        EXPECT_EQ(messages[0].objectName, object);
        EXPECT_EQ(messages[0].method, method);
        return messages[0].text;
    }
};

TEST(SimulatedHost, AnswersArriveLaterNeverInsideTheCall) {
    HostFixture f;
    f.Call("getTaskState", {std::string("TiXianPanel")});
    EXPECT_TRUE(f.host.DrainMessages().empty());
    // Time adds up over the calls: silence until 0.05 s and both answers by 0.15 s. The default
    // 0.2 s of Only leaves room for that delay.
    EXPECT_TRUE(f.After(0.05).empty());
    auto messages = f.After(0.1);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].method, "onTaskCallBack");
    EXPECT_EQ(messages[1].method, "RecordCallBack");
    auto tiers = gp::ParseTaskJsonDate(messages[0].text);
    ASSERT_TRUE(tiers);
    ASSERT_EQ(tiers->TxTask.size(), 6u);
    EXPECT_EQ(tiers->TxTask[0].CurMoney, 30);
    EXPECT_EQ(tiers->TxTask[0].getRemainTimes, 3);
    EXPECT_EQ(tiers->TxTask[5].CurMoney, 2000);
    EXPECT_TRUE(gp::ParseCoinRecords(messages[1].text));
    auto calls = f.host.TakeCalls();
    // Three registrations from the fixture's constructor and the getTaskState above. Taking the
    // calls empties the log, hence the empty second take.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls.back().method, "getTaskState");
    EXPECT_TRUE(f.host.TakeCalls().empty());
}

TEST(SimulatedHost, AWatchedVideoPaysCoinsInTheRangeWithOneCoinResult) {
    HostOptions options;
    options.videoCoinsMin = 1000;
    options.videoCoinsMax = 1200;
    HostFixture f(options);
    f.Call("playRewardedVideo", {0});
    // The video takes about one second: nothing has come by 0.95 s, and the result is there by
    // 1.05 s.
    EXPECT_TRUE(f.After(0.95).empty());
    auto text = f.Only("AndroidCallBack", "onCoinCallBack", 0.1);
    auto coin = gp::ParseCoinData(text);
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->rewardType, 1);
    EXPECT_GE(coin->number, 1000);
    EXPECT_LE(coin->number, 1200);
    EXPECT_EQ(coin->totalNumber, coin->number);
    // One unit of the amount is 100 coins, so 1100 coins give 11.
    EXPECT_EQ(coin->totalAmount, coin->number / 100);
    EXPECT_EQ(f.host.Store().Coins(), coin->number);
    EXPECT_EQ(f.Call("getCoins").AsText(), std::to_string(coin->number));
    EXPECT_EQ(f.Call("getNumber").AsText(), std::to_string(coin->number / 100));
    // Five more seconds rule out a late second answer, such as an outcome message following the
    // coin result.
    EXPECT_TRUE(f.After(5).empty());
    ASSERT_EQ(f.host.Store().Rewards().size(), 1u);
}

TEST(SimulatedHost, EveryOtherOutcomeIsOneVideoMessageAndNoneIsSilence) {
    // Both routes are tried for each outcome. A rewarded video answers to the listener registered
    // by the fixture, while showVideo answers to the object named in its own argument.
    for (const char* outcome : {"false", "no ad", "error"}) {
        HostOptions options;
        options.videoOutcome = outcome;
        HostFixture f(options);
        f.Call("playRewardedVideo", {2});
        EXPECT_EQ(f.Only("AndroidCallBack", "onVideoCoinsCallBack", 1.05), outcome);
        f.Call("showVideo", {std::string("GameOverView")});
        EXPECT_EQ(f.Only("GameOverView", "VideoCallback", 1.05), outcome);
        EXPECT_EQ(f.host.Store().Coins(), 0);
    }
    HostOptions options;
    options.videoOutcome = "none";
    HostFixture f(options);
    f.Call("playRewardedVideo", {0});
    EXPECT_TRUE(f.After(10).empty());
}

TEST(SimulatedHost, AFrontEndEndsTheVideoItShows) {
    HostOptions options;
    options.videoOutcome = "";
    HostFixture f(options);
    f.Call("showVideo", {std::string("GameOverView")});
    ASSERT_TRUE(f.host.PlayingVideo());
    EXPECT_FALSE(f.host.PlayingVideo()->rewarded);
    EXPECT_EQ(f.host.PlayingVideo()->objectName, "GameOverView");
    // Far longer than the one second of a timed video, so here only FinishVideo ends it.
    EXPECT_TRUE(f.After(30).empty());
    f.host.FinishVideo("false");
    // The video counts as over at once, but its message is still collected through the ticks that
    // follow.
    EXPECT_FALSE(f.host.PlayingVideo());
    EXPECT_EQ(f.Only("GameOverView", "VideoCallback", 0.02), "false");

    f.Call("playRewardedVideo", {0});
    EXPECT_EQ(f.host.PlayingVideo()->type, 0);
    f.host.FinishVideo("suss");
    // A rewarded video finished with "suss" is answered with the JSON coin result, not with the
    // bare status, hence the opening brace.
    EXPECT_EQ(f.Only("AndroidCallBack", "onCoinCallBack", 0.02).substr(0, 1), "{");
    f.host.FinishVideo("suss");  // nothing playing any more
    EXPECT_TRUE(f.After(1).empty());
}

TEST(SimulatedHost, WithdrawalsCheckTheTierTheDayAndTheBalance) {
    HostFixture f;
    auto ask = [&](const std::string& request) {
        f.Call("wxtx", {request});
        return f.Only("TiXianPanel", "onTXCallBack");
    };
    EXPECT_EQ(ask("TiXianPanel,30,6"), "余额不足");
    // The wallet is empty here as well, yet the answer is about the amount: the tier is checked
    // before the balance.
    EXPECT_EQ(ask("TiXianPanel,31,6"), "提现金额有误");
    // Enough for four withdrawals of 3000 coins, so the fourth is refused for the daily count and
    // not for lack of money. Three go through and 12000 - 9000 = 3000 coins stay.
    f.host.Store().AddCoins(30 * 100 * 4);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ask("TiXianPanel,30,6"), "suss") << i;
    EXPECT_EQ(ask("TiXianPanel,30,6"), "今日该档位提现次数已用完");
    EXPECT_EQ(f.host.Store().Coins(), 30 * 100);
    // A malformed request has no one to answer.
    f.Call("wxtx", {std::string("TiXianPanel;30")});
    f.Call("wxtx", {7});
    EXPECT_TRUE(f.After(1).empty());

    f.Call("getTxRecord", {std::string("TiXianPanel")});
    auto records = gp::ParseTxJiLuDate(f.Only("TiXianPanel", "onRecordCallBack"));
    ASSERT_TRUE(records);
    ASSERT_EQ(records->TxRecord.size(), 3u);
    EXPECT_EQ(records->TxRecord[0].Money, 30);
    EXPECT_EQ(records->TxRecord[0].TaskState, "已经支付");
    EXPECT_EQ(records->TxRecord[0].Time, "2024-03-05 10:00:00");

    // Tomorrow the tier is open again.
    f.clock.Advance(std::chrono::hours(24));
    // The 3000 coins left over pay for exactly this one.
    EXPECT_EQ(ask("TiXianPanel,30,6"), "suss");
}

TEST(SimulatedHost, TaskRewardIsClaimedOnceAndAnsweredToGameRoot) {
    HostFixture f;
    EXPECT_EQ(f.Call("newTaskCompleted", {std::string("11,1")}).AsText(), "false");
    f.Call("getTaskReward", {std::string("11,1,False")});
    // The first number is what this claim paid, the second the total so far. Claiming 11,1 again
    // pays 0.00 and leaves 0.30; claiming 11,2 pays 0.40 and brings the total to 0.70.
    EXPECT_EQ(f.Only("GameRoot", "MoneyCallback"), "0.30,0.30");
    EXPECT_EQ(f.Call("newTaskCompleted", {std::string("11,1")}).AsText(), "true");
    EXPECT_EQ(f.Call("newTaskCompleted", {std::string("11,2")}).AsText(), "false");
    f.Call("getTaskReward", {std::string("11,1,False")});
    EXPECT_EQ(f.Only("GameRoot", "MoneyCallback"), "0.00,0.30");
    f.Call("getTaskReward", {std::string("11,2,True")});
    EXPECT_EQ(f.Only("GameRoot", "MoneyCallback"), "0.40,0.70");
    // Without its third field the request is dropped with no answer at all.
    f.Call("getTaskReward", {std::string("11,2")});
    EXPECT_TRUE(f.After(1).empty());
}

// Makes the host's store refuse one kind of write from now on, as a full disk or a kill
// between two statements would end it: a trigger added through a second connection.
void RefuseWrites(const fs::path& dir, const std::string& table, const std::string& op) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir / HostStore::kFileName).string().c_str(), &db), SQLITE_OK);
    // The trigger is stored in the database file, so it also binds the host's own connection.
    // ABORT undoes just the refused statement and leaves an open transaction open, so earlier
    // writes of the same payment vanish only if the host rolls back.
    const std::string sql = "CREATE TRIGGER refuse_" + table + "_" + op + " BEFORE " + op + " ON " + table +
                            " BEGIN SELECT RAISE(ABORT, 'refused'); END;";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Every payment is one transaction: whichever of its statements fails, the claim, the coins
// and the reward record are all there or none is.
TEST(SimulatedHost, EveryPaymentIsAllOrNothing) {
    struct Case {
        const char* payment;
        const char* table;
        const char* op;
    };
    // Each row breaks one statement of one payment. Refusing a later statement is the harder case,
    // since earlier ones have already succeeded and must be undone.
    const Case cases[] = {
        {"task", "task_claims", "INSERT"}, {"task", "wallet", "UPDATE"}, {"task", "rewards", "INSERT"},
        {"video", "wallet", "UPDATE"},     {"video", "rewards", "INSERT"}, {"install", "wallet", "UPDATE"},
        {"install", "rewards", "INSERT"},  {"withdrawal", "tier_use", "INSERT"}, {"withdrawal", "withdrawals", "INSERT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.payment) + " with " + c.op + " on " + c.table + " refused");
        HostFixture f;
        const std::string payment = c.payment;
        // Without these coins the balance check would turn the request down before it reached the
        // refused write.
        if (payment == "withdrawal") f.host.Store().AddCoins(30 * 100);
        const auto coinsBefore = f.host.Store().Coins();
        RefuseWrites(f.dir.path, c.table, c.op);
        if (payment == "task") f.Call("getTaskReward", {std::string("11,1,False")});
        if (payment == "video") f.Call("playRewardedVideo", {0});
        if (payment == "install") f.Call("getHB");
        if (payment == "withdrawal") f.Call("wxtx", {std::string("TiXianPanel,30,6")});
        // Two seconds outlast the video, whose payment comes only at its end.
        auto messages = f.After(2);
        EXPECT_EQ(f.host.Store().Coins(), coinsBefore);
        EXPECT_TRUE(f.host.Store().Rewards().empty());
        // All checks run for every payment, so a trace left in a table of another payment would
        // show too.
        EXPECT_FALSE(f.host.Store().Claimed(11, 1));
        EXPECT_TRUE(f.host.Store().Withdrawals().empty());
        EXPECT_EQ(f.host.Store().Withdrawn("2024-03-05", 30), 0);
        for (const auto& m : messages) {
            // Nothing paid is reported as paid.
            EXPECT_NE(m.method, "onCoinCallBack");
            EXPECT_NE(m.text, "suss");
            if (m.method == "MoneyCallback") {
                // A failed claim may still be answered, but the paid part must be zero.
                EXPECT_EQ(m.text.substr(0, 5), "0.00,");
            }
        }
    }
}

TEST(SimulatedHost, StateOutlivesTheHostObject) {
    TempDir dir;
    plat::ManualClock clock;
    {
        SimulatedHost host(dir.path, clock);
        host.Store().AddCoins(5000);
        host.Store().Claim(11, 1);
    }
    EXPECT_TRUE(fs::exists(dir.path / HostStore::kFileName));
    SimulatedHost again(dir.path, clock);
    EXPECT_EQ(again.Store().Coins(), 5000);
    EXPECT_TRUE(again.Store().Claimed(11, 1));
}

TEST(SimulatedHost, QueriesAndCallsOfTheWrongShape) {
    HostFixture f;
    EXPECT_EQ(f.Call("isCarpPlayable").AsText(), "suss");
    EXPECT_EQ(f.Call("IsLow"), plat::HostResult(false));
    EXPECT_EQ(f.Call("getFirstTxVideoCount"), plat::HostResult(2));
    std::string info = f.Call("getAppInfo").AsText();
    auto comma = info.find(',');
    ASSERT_NE(comma, std::string::npos);
    EXPECT_EQ(info.substr(comma + 1, 11), "iVBORw0KGgo");  // a PNG file
    EXPECT_TRUE(f.host.CreateInstance(kHostClassName));
    EXPECT_FALSE(f.host.CreateInstance("other.Class"));
    EXPECT_TRUE(f.host.CallStatic("other.Class", "getCoins", {}).IsNone());

    // Text where a number belongs, no argument, and a number where a name belongs: each is
    // ignored, so no video starts and no answer follows.
    f.Call("playRewardedVideo", {std::string("0")});
    f.Call("showVideo", {});
    f.Call("getTaskState", {1});
    EXPECT_FALSE(f.host.PlayingVideo());
    EXPECT_TRUE(f.After(2).empty());
    EXPECT_TRUE(f.Call("noSuchMethod").IsNone());
}

// The lengths cover each padding case: one byte left over gives two signs, two bytes give one,
// full groups of three give none. For "f" (01100110) the six-bit groups are 011001 = 25 = Z and
// 100000 = 32 = g, then "==".
TEST(HostIcon, Base64OfKnownBytes) {
    EXPECT_EQ(Base64(""), "");
    EXPECT_EQ(Base64("f"), "Zg==");
    EXPECT_EQ(Base64("fo"), "Zm8=");
    EXPECT_EQ(Base64("foo"), "Zm9v");
    EXPECT_EQ(Base64("foobar"), "Zm9vYmFy");
}

TEST(SimulatedHost, LogsInOnceOnTheFirstOpenGameWhenNamed) {
    HostOptions options;
    options.loginName = "星星玩家";
    HostFixture f(options);
    f.Call("openGame");
    EXPECT_EQ(f.Only("WeChatCallBack", "wxCallBack"), ",星星玩家,0");
    f.Call("openGame");
    EXPECT_TRUE(f.After(0.5).empty());

    // A second fixture has a store of its own, so the silence comes from the missing name and not
    // from the login above.
    HostFixture silent;
    silent.Call("openGame");
    EXPECT_TRUE(silent.After(0.5).empty());
}

}  // namespace
}  // namespace host

namespace host {
namespace {

TEST(SimulatedHost, TypeTwoVideosPayByTurnsFromTheSmallMediumAndLargeBands) {
    HostOptions options;
    HostFixture f(options);
    // The three bands are listed twice to show that the turn goes back to the small one after the
    // large.
    const std::array<std::pair<int, int>, 6> bands{
        {{20, 100}, {101, 200}, {800, 2500}, {20, 100}, {101, 200}, {800, 2500}}};
    for (auto [lo, hi] : bands) {
        f.Call("playRewardedVideo", {2});
        auto coin = gp::ParseCoinData(f.Only("AndroidCallBack", "onCoinCallBack", 1.05));
        ASSERT_TRUE(coin);
        EXPECT_GE(coin->number, lo);
        EXPECT_LE(coin->number, hi);
    }
    // Other types keep the configured range.
    f.Call("playRewardedVideo", {0});
    auto coin = gp::ParseCoinData(f.Only("AndroidCallBack", "onCoinCallBack", 1.05));
    ASSERT_TRUE(coin);
    // Six type 2 videos have been played, so the next turn would be the small band of 20 to 100.
    // At least 800 coins shows that type 0 stays out of the turns.
    EXPECT_GE(coin->number, 800);
}

}  // namespace
}  // namespace host
