// The red packets through the headless driver, as a script uses them: pass a level, open the
// level-pass red packet, see the task reward the simulated host pays, tap a bubble red
// packet, answer the doubling video by hand and read the balance.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "game/DriverScript.h"
#include "automation/HeadlessDriver.h"
#include "platform/support/TempDir.h"

namespace gp::testing {
namespace {

using nlohmann::json;

// A saved game one pair from the end of level 1, well above its target.
constexpr const char* kSetUp =
    "pref-int GiveHB 1\n"
    "pref-int StartGuild 1\n"
    "pref-int NewplayerGuildNum 1\n"
    "pref-text StarColorDate {\"colorList\":[{\"x\":9,\"y\":0,\"color\":0},{\"x\":9,\"y\":1,\"color\":0}]}\n"
    "pref-int Score 5000\n"
    "pref-int Level 1\n"
    "pref-text Isspecillevel False\n"
    "pref-text BoxExist false\n"
    "start\n"
    "tap-optional InstallPanel/closeBtn\n"  // the install offer, where it shows over the resume prompt
    "wait 1\n"
    "tap ContinueGameView/continueBtn\n"
    "wait 3\n"
    "bot 1\n"
    "wait 8\n"
    "dump GuoGuangHBView/tip_txt\n"
    "tap GuoGuangHBView/KAI\n"
    "wait 1\n"
    "dump TaskRewardPanel/moneyTxt\n"
    "tap TaskRewardPanel/okBtn\n"
    "wait 1\n"
    "tap LingQuDaoJuView/panel/btn1\n"  // the level's props, shown under the task reward
    // The next board is dealt 3 s after the verdict; its bubble may come 10 s after it drops in.
    "wait 15\n"
    "tap-optional PFHB\n";

constexpr const char* kDoubling =
    "wait 0.5\n"
    "pref playerYuE\n"
    "dump GiveHBDoubleView/getReward\n"
    "tap-optional GiveHBDoubleView/doubleBtn\n"
    "host GiveHBDoubleView VideoCallback suss\n"
    "wait 0.5\n"
    "pref playerYuE\n"
    "host GiveHBDoubleView VideoCallback suss\n"
    "wait 0.5\n"
    "pref playerYuE\n"
    "tap-optional GiveHBDoubleView/closeBtn\n";

std::vector<json> RunDriver(std::uint64_t seed, const std::string& script) {
    plat::testing::TempDir dir;
    DriverOptions options;
    options.dataDir = dir.path();
    options.seed = seed;
    options.hostVideo = "none";  // the script answers the videos itself
    return RunDriverScript(options, script);
}

TEST(RedPacketHeadless, LevelPassTaskRewardBubbleAndTheDoublingVideo) {
    // A bubble comes to three boards in ten: find a seed whose board got one.
    std::uint64_t seed = 0;
    for (std::uint64_t s = 1; s <= 40 && seed == 0; ++s) {
        auto lines = RunDriver(s, kSetUp);
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[1]["bot"], 1);
        EXPECT_EQ(lines[2]["text"], "恭喜过关，送您一个现金红包");
        EXPECT_EQ(lines[3]["text"], "+0.30");  // task reward 11/1: 3,000 coins
        if (lines[4]["tapped"] == true) seed = s;
    }
    ASSERT_NE(seed, 0u);

    auto lines = RunDriver(seed, std::string(kSetUp) + kDoubling);
    ASSERT_EQ(lines.size(), 11u);
    float first = lines[5]["value"];
    std::string shown = lines[6]["text"];
    EXPECT_GE(first, 1.0f);
    EXPECT_LE(first, 2.0f);
    char expected[16];
    std::snprintf(expected, sizeof expected, "%.2f", first);
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(lines[7]["tapped"], true);
    EXPECT_NEAR(lines[8]["value"].template get<float>(), 2 * first, 1e-4);
    EXPECT_NEAR(lines[9]["value"].template get<float>(), 2 * first, 1e-4);  // a second answer pays nothing
}

}  // namespace
}  // namespace gp::testing
