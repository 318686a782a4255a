// The red packets on the clock through the headless driver: a script claims the timed red
// packet, completes a tap cycle, runs a rain and answers its video, and reads the results.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "automation/HeadlessDriver.h"
#include "game/DriverScript.h"

namespace gp::testing {
namespace {

TEST(ClockHeadless, AScriptClaimsTapsAndAnswersTheRainsVideo) {
    DriverOptions options;
    options.hostVideo = "none";
    // The start red packet was taken before; the install offer, where it shows, is closed first.
    // The timed packet's panel covers the tap red packet until it is closed (which pays it);
    // the second red packet that shows during the cycle is closed without taking it.
    std::string script = "pref-int GiveHB 1\nstart\ntap-optional InstallPanel/closeBtn\nwait 1\n"
                         "tap DJSHb\npref OnlineHBDJSTime\nwait 3\ntap GiveHBPanel/main/closeBtn\nwait 1\npref playerYuE\n";
    for (int i = 0; i < 8; ++i) script += "tap LianDianHB\ntap-optional LianDianRewardView/panel/closeBtn\n";
    script += "pref RewardHbCounts\npref playerYuE\n";
    script += "tap HbBtn\nwait 6\ntap RedItem0\nwait 6\nhost RedRainPanel VideoCallback suss\nwait 0.5\n";
    script += "pref GameTime\nstate\n";
    std::istringstream in(script);
    std::ostringstream out;
    ASSERT_EQ(RunHeadless(options, in, out), 0) << out.str();
    std::vector<nlohmann::json> lines;
    std::istringstream printed(out.str());
    for (std::string line; std::getline(printed, line);) lines.push_back(nlohmann::json::parse(line));
    lines = WithoutTaps(std::move(lines));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0]["value"], 60);
    EXPECT_GT(lines[1]["value"].get<double>(), 0);  // the timed packet
    EXPECT_EQ(lines[2]["value"], 1);
    EXPECT_NEAR(lines[3]["value"].get<double>() - lines[1]["value"].get<double>(), 0.0015, 1e-5);
    EXPECT_EQ(lines[4]["value"], 300 - 1);
    EXPECT_EQ(lines[5]["T"]["isDJSHB"], true);
    EXPECT_EQ(lines[5]["T"]["isOpenRedRainHB"], true);
    EXPECT_EQ(lines[5]["T"]["OpenRedRainPanel"], false);
}

}  // namespace
}  // namespace gp::testing
