// The red packets on the clock through the headless driver: a script claims the timed red
// packet, completes a tap cycle, runs a rain and answers its video, and reads the results.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "automation/HeadlessDriver.h"

namespace gp::testing {
namespace {

TEST(ClockHeadless, AScriptClaimsTapsAndAnswersTheRainsVideo) {
    DriverOptions options;
    options.hostVideo = "none";
    std::string script = "start\nwait 1\ntap DJSHb\npref OnlineHBDJSTime\n";
    for (int i = 0; i < 8; ++i) script += "tap LianDianHB\n";
    script += "pref RewardHbCounts\npref playerYuE\n";
    script += "tap HbBtn\nwait 6\ntap RedItem0\nwait 6\nhost RedRainPanel VideoCallback suss\nwait 0.5\n";
    script += "pref GameTime\nstate\n";
    std::istringstream in(script);
    std::ostringstream out;
    ASSERT_EQ(RunHeadless(options, in, out), 0) << out.str();
    std::vector<nlohmann::json> lines;
    std::istringstream printed(out.str());
    for (std::string line; std::getline(printed, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0]["value"], 60);
    EXPECT_EQ(lines[1]["value"], 1);
    EXPECT_NEAR(lines[2]["value"].get<double>(), 0.0015, 1e-6);
    EXPECT_EQ(lines[3]["value"], 300 - 1);
    EXPECT_EQ(lines[4]["T"]["isDJSHB"], true);
    EXPECT_EQ(lines[4]["T"]["isOpenRedRainHB"], true);
    EXPECT_EQ(lines[4]["T"]["OpenRedRainPanel"], false);
}

}  // namespace
}  // namespace gp::testing
