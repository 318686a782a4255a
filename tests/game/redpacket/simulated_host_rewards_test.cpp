// What the simulated host pays the reward panels: clicked videos split their coins, and the
// install offer walks through its steps and pays its three parts once.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "bridge/HostPayloads.h"
#include "host/SimulatedHost.h"
#include "platform/core/Clock.h"
#include "platform/support/TempDir.h"

namespace host {
namespace {

// Calls SimulatedHost directly, as the game would through its static calls, and reads the messages
// it queues in reply. Each test issues a call, lets After run the host forward and drain the
// queue, then parses the coin data or counts the offers. The constructor names the coin listener
// first, so every test starts with one registered. The calendar is set separately on the manual
// clock. The folder is declared before the host because the host is built on its path and must be
// destroyed first.
struct RewardHost {
    plat::testing::TempDir dir;
    plat::ManualClock clock;
    SimulatedHost host;
    explicit RewardHost(HostOptions options = {}) : host(dir.path(), clock, options) {
        host.CallStatic(kHostClassName, "setCoinsChangeListener", {std::string("AndroidCallBack")});
    }
    // Runs the host in steps of at most 1/60 s and shortens the last one, so 0.2 s takes twelve
    // steps. The 1e-9 margin keeps rounding in the sum from adding a nearly empty step. The result
    // holds everything queued since the previous drain.
    std::vector<plat::HostMessage> After(double seconds) {
        for (double t = 0; t < seconds - 1e-9; t += 1.0 / 60) host.Tick(std::min(1.0 / 60, seconds - t));
        return host.DrainMessages();
    }
};

TEST(SimulatedHostRewards, WatchedVideosSplitTheirCoinsBetweenImpressionAndClick) {
    RewardHost f;
    int clicked = 0;
    for (int i = 0; i < 60; ++i) {
        f.host.CallStatic(kHostClassName, "playRewardedVideo", {2});
        auto messages = f.After(1.05);
        ASSERT_EQ(messages.size(), 1u);
        auto coin = gp::ParseCoinData(messages[0].text);
        ASSERT_TRUE(coin);
        EXPECT_EQ(coin->rewardType, 1);
        EXPECT_EQ(coin->impReward + coin->clickReward, coin->number);
        // Integer division: 950 coins give an amount of 9.
        EXPECT_EQ(coin->amount, coin->number / 100);
        if (coin->clickReward > 0) {
            ++clicked;
            // The click part lies between one and two fifths, with one coin of slack for rounding:
            // for 903 coins the bounds are 179 and 361.
            EXPECT_GE(coin->clickReward, coin->number / 5 - 1);
            EXPECT_LE(coin->clickReward, coin->number * 2 / 5);
        }
    }
    EXPECT_GT(clicked, 5);
    EXPECT_LT(clicked, 40);
}

TEST(SimulatedHostRewards, TheInstallOfferStepsAndPaysOnce) {
    RewardHost f;
    auto answer = f.host.CallStatic(kHostClassName, "getAppInfo", {});
    std::string info = answer.AsText();
    // Without a comma the substr below would return the whole text and the check for a non-empty
    // first part would prove nothing.
    ASSERT_NE(info.find(','), std::string::npos);
    EXPECT_FALSE(info.substr(0, info.find(',')).empty());

    f.host.CallStatic(kHostClassName, "onIconClicked", {});
    auto step = f.After(0.2);
    ASSERT_EQ(step.size(), 1u);
    EXPECT_EQ(step[0].objectName, "InstallPanel");
    EXPECT_EQ(step[0].method, "SetIconState");
    EXPECT_EQ(step[0].text, "1");
    f.host.CallStatic(kHostClassName, "startTargetApk", {});
    EXPECT_EQ(f.After(0.2).at(0).text, "2");

    f.host.CallStatic(kHostClassName, "getHB", {});
    auto paid = f.After(0.2);
    ASSERT_EQ(paid.size(), 1u);
    auto coin = gp::ParseCoinData(paid[0].text);
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->rewardType, 2);
    EXPECT_TRUE(coin->isMulti);
    EXPECT_EQ(coin->impReward + coin->clickReward + coin->installReward, coin->number);
    // The store lives in a fresh folder, so its balance equals this one payment only if the
    // earlier steps paid nothing.
    EXPECT_EQ(f.host.Store().Coins(), coin->number);
    f.host.CallStatic(kHostClassName, "getHB", {});
    EXPECT_TRUE(f.After(1).empty());
}

TEST(SimulatedHostRewards, TheInstallOfferComesAtAStartOnceADayAfterTheLevelPassRewards) {
    RewardHost f;
    f.clock.Set(plat::MakeDateTime(2024, 3, 5, 10));
    auto offers = [&f] {
        f.host.CallStatic(kHostClassName, "openGame", {});
        int n = 0;
        for (const auto& m : f.After(4)) n += m.objectName == "InstallPanel" && m.method == "GetApkInfo";
        return n;
    };
    EXPECT_EQ(offers(), 0) << "a new player's first start";
    f.host.CallStatic(kHostClassName, "getTaskReward", {std::string("11,1,False")});
    EXPECT_EQ(offers(), 0) << "one level-pass reward claimed";
    f.host.CallStatic(kHostClassName, "getTaskReward", {std::string("11,2,False")});
    f.After(1);
    EXPECT_EQ(offers(), 1);
    EXPECT_EQ(offers(), 0) << "once a day";
    // Only 23 hours after the previous start, so the daily limit has to follow the calendar date
    // and not a 24-hour wait.
    f.clock.Set(plat::MakeDateTime(2024, 3, 6, 9));
    EXPECT_EQ(offers(), 1) << "the next day";
}

}  // namespace
}  // namespace host
