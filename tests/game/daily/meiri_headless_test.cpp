// The daily activities through the headless driver on a data folder with the simulated host:
// each panel opens from its entry, the host's video answers claim, and days move by the
// stored day keys before start.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>
#include <unistd.h>

#include "game/DriverScript.h"
#include "automation/HeadlessDriver.h"

namespace gp::testing {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct DataDir {
    fs::path path = fs::temp_directory_path() / ("glintpop-daily-" + std::to_string(::getpid()) + "-" +
                                                 std::to_string(std::random_device{}()));
    DataDir() { fs::create_directories(path); }
    ~DataDir() { fs::remove_all(path); }
};

std::vector<json> RunDaily(const fs::path& dir, const std::string& script) {
    DriverOptions options;
    options.dataDir = dir;
    return RunDriverScript(options, script);
}

TEST(MeiRiHeadless, EachPanelOpensFromItsEntryAndTheSimulatedVideoClaims) {
    DataDir dir;
    auto lines = RunDaily(dir.path,
                     "pref-text FirstcomeFenHong 1\n"
                     "start\n"
                     "tap StartGiveHBView/main/Btn\nwait 1\n"  // the first start's red packet covers the board
                     "tap OpenMeiRiTiXianView\nwait 1\n"
                     "tap MeiRiTiXianView/main/ItemManger/1/NextTarget\nwait 1.5\n"
                     "pref MeiRiTiXianHBNum\npref 1HBType\n"
                     "wait 3\ntap GiveHBDoubleView/main/closeBtn\nwait 1\n"  // the task's reward shows first
                     "tap MeiRiTiXianView/main/CloseView\nwait 1\n"
                     "tap FiveDayQianDao\nwait 1\n"
                     "tap MeiRiQianDao/main/LingQuBtn\nwait 1.5\n"
                     "pref LeiJiQDHB\n"
                     "wait 3\ntap GiveHBDoubleView/main/closeBtn\nwait 1\n"
                     "tap MeiRiQianDao/main/Close\nwait 1\n"
                     "tap OpenMeiRiFenHongView\nwait 1\n"
                     "dump MeiRiFenHongView/main/timeBg/shengyutime\n");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["value"], 1);
    EXPECT_EQ(lines[1]["value"], 2);
    EXPECT_EQ(lines[2]["value"], 1);
    EXPECT_TRUE(lines[3]["active"].get<bool>());
    EXPECT_TRUE(lines[3]["text"].get<std::string>().starts_with("剩余")) << lines[3];

    // Yesterday by the old day key alone: the next start counts a new day.
    auto next = RunDaily(dir.path,
                    "pref-text Savedaydate 0\npref-int NowDay 0\n"
                    "start\npref 1HBType\npref 1index\n");
    ASSERT_EQ(next.size(), 2u);
    EXPECT_EQ(next[0]["value"], 1) << "the login counts again";
    EXPECT_EQ(next[1]["value"], 0);
}

}  // namespace
}  // namespace gp::testing
