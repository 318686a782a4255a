// A script claims a level milestone through its entry and reads the claim back.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "automation/HeadlessDriver.h"
#include "game/DriverScript.h"

namespace gp::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs one script from stored values to a paid claim, with text streams in place of the driver's
// input and output. The values are written before "start", so the milestone is claimable without
// playing a level. Each printed line is parsed as JSON, and with the tap reports taken out five
// remain, in script order: a dump, two prefs, the state and a last dump.
TEST(MilestonesHeadless, AScriptClaimsTheFirstMilestoneThroughItsEntry) {
    // The process id and a random number keep runs side by side out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("glintpop-milestones-" + std::to_string(::getpid()) + "-" +
                                                      std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    DriverOptions options;
    options.dataDir = dir;
    std::istringstream in(
        "pref-int MaxLevel 6\n"
        "pref-text TargetReward {\"targetItems\":[{\"state\":1}]}\n"
        "pref-text TipsIsOpen True\n"
        "pref-int GiveHB 1\n"  // the start red packet taken before
        "start\ntap-optional InstallPanel/closeBtn\nwait 1\n"
        "dump OpenTargetReward/tip\n"
        "tap OpenTargetReward\nwait 1\n"
        "tap TargetReward/panel/TargetItem5/receiveBtn\nwait 1\n"
        "pref LevelTrue5\npref TipsIsOpen\nstate\ndump GiveHBPanel\n");
    std::ostringstream out;
    EXPECT_EQ(RunHeadless(options, in, out), 0);
    std::vector<json> lines;
    std::istringstream printed(out.str());
    for (std::string line; std::getline(printed, line);) lines.push_back(json::parse(line));
    lines = WithoutTaps(std::move(lines));
    // Removed ahead of the checks, because a failed ASSERT leaves the test at once and would leave
    // the folder behind.
    fs::remove_all(dir);
    ASSERT_EQ(lines.size(), 5u) << out.str();
    EXPECT_EQ(lines[0]["active"], true);
    EXPECT_EQ(lines[1]["value"], 1);
    EXPECT_EQ(lines[2]["value"], "False");
    EXPECT_EQ(lines[3]["T"]["givehbType"], 2);
    EXPECT_EQ(lines[3]["T"]["isOpenTargetHB"], true);
    EXPECT_EQ(lines[4]["name"], "GiveHBPanel");
}

}  // namespace
}  // namespace gp::testing
