// The prize activities through the headless driver, as a script uses them: the wheel spun by
// a scripted coin answer, both chests, a prize draw, read back with pref, dump and state.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "game/DriverScript.h"
#include "automation/HeadlessDriver.h"
#include "platform/support/TempDir.h"

namespace gp::testing {
namespace {

using nlohmann::json;

std::vector<json> RunScript(const std::string& script) {
    plat::testing::TempDir dir;
    DriverOptions options;
    options.dataDir = dir.path();
    options.hostVideo = "none";
    return RunDriverScript(options, script);
}

// The first node named `name` in a dump.
const json* FindIn(const json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    if (auto children = node.find("children"); children != node.end()) {
        for (const json& child : *children) {
            if (const json* found = FindIn(child, name)) return found;
        }
    }
    return nullptr;
}

TEST(PrizesHeadless, AScriptSpinsTheWheelOpensBothChestsAndDrawsAPrize) {
    // The start red packet was taken before; the install offer, where it shows, is closed first.
    const auto lines = WithoutTaps(RunScript(R"(pref-int GiveHB 1
start
tap-optional InstallPanel/closeBtn
wait 1
tap OpenLuckyTurntable
wait 1
tap LuckyTurntable/main/btnStart
host AndroidCallBack onCoinCallBack {"rewardType":1,"number":250,"totalNumber":250}
wait 12
pref ChangeNum
dump LuckyTurntable/main/changesNum
tap RewardPanel/body/okBtn
wait 1
tap LuckyTurntable/main/back
wait 1
tap OpenTreasureChestPanel
wait 1
tap TreasureChestPanel/panel/normalBtn
pref OpportunityCount
tap TreasureChestPanel/GetPropsPanel/panel/btn_props
tap TreasureChestPanel/panel/seniorBtn
host AndroidCallBack onCoinCallBack {"rewardType":1,"number":100,"totalNumber":350}
wait 4
dump TreasureChestPanel/seniorView
tap TreasureChestPanel/seniorView/panel/seniorViewBtn
tap TreasureChestPanel/panel/closeBtn
tap OpenPrizePanel
wait 1
tap PrizePanel/panel/ring/btn
pref PrizePanelClickCount
wait 6
dump PrizePanel/panel/titleText
state
)"));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0]["value"], 9);
    EXPECT_EQ(lines[1]["text"], "今日剩余9次");
    EXPECT_EQ(lines[2]["value"], 4);
    int sum = 0;
    for (int k = 0; k < 6; ++k) {
        const json* slot = FindIn(lines[3], "SeniorRewardItem" + std::to_string(k));
        ASSERT_NE(slot, nullptr);
        const json* text = FindIn(*slot, "coins_Count");
        ASSERT_NE(text, nullptr);
        sum += std::stoi(text->at("text").get<std::string>().substr(1));
        EXPECT_NE(FindIn(lines[3], "CardTurnOver" + std::to_string(k)), nullptr);
    }
    EXPECT_EQ(sum, 100);
    EXPECT_EQ(lines[4]["value"], 1);
    EXPECT_EQ(lines[5]["text"], "剩余免费次数： 9/10");
    EXPECT_TRUE(lines[6].contains("T"));
}

}  // namespace
}  // namespace gp::testing
