/*
 * Connects the red-packet panels, bubbles and counters to the rest of the game. RedPacketFeature
 * returns a table of functions for registering templates, building scene objects, loading the
 * record, applying configuration and reporting state. They share one RedPacketRecord per game,
 * reached through RedPackets(). Panels are opened by name through the openers, so callers in other
 * folders need not include the panel classes.
 */
#include "redpacket/RedPacketFeature.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "app/ConfigDocument.h"
#include "app/Game.h"
#include "app/GameBoard.h"
#include "platform/core/ResourceStore.h"
#include "redpacket/GiveHBDoubleView.h"
#include "redpacket/GiveHBPanel.h"
#include "redpacket/GuoGuangHBView.h"
#include "redpacket/InstallPanel.h"
#include "redpacket/InstallRewardPanel.h"
#include "redpacket/NewAddHbData.h"
#include "redpacket/QPHB.h"
#include "redpacket/RedPacketOpeners.h"
#include "redpacket/RedPacketRecord.h"
#include "redpacket/RedRainPanel.h"
#include "redpacket/RewardPanel.h"
#include "redpacket/RewardPanels.h"
#include "redpacket/SJHB.h"
#include "redpacket/StartGiveHBView.h"
#include "redpacket/TaskRewardPanel.h"
#include "redpacket/UserItem.h"
#include "toolkit/Node.h"

namespace gp {

namespace {
PerGame<RedPacketRecord> record{{}};
}  // namespace

RedPacketRecord& RedPackets() { return record.Get(); }

namespace {
void RegisterRedPacketTemplates(plat::ResourceStore& resources) {
    resources.RegisterTemplate("Panel/GiveHBDoubleView", BuildGiveHBDoubleView);
    resources.RegisterTemplate("Panel/GiveHBPanel", BuildGiveHBPanel);
    // The lambda supplies the name that BuildUserItem also needs, since a template builder takes
    // the parent alone.
    resources.RegisterTemplate("UserItem", [](tk::Node& parent) -> tk::Node& { return BuildUserItem(parent, "UserItem"); });
    resources.RegisterTemplate("Panel/GuoGuangHBView", BuildGuoGuangHBView);
    resources.RegisterTemplate("Panel/StartGiveHBView", BuildStartGiveHBView);
    resources.RegisterTemplate("Panel/RewardPanel", BuildRewardPanel);
    resources.RegisterTemplate("Panel/InstallRewardPanel", BuildInstallRewardPanel);
    resources.RegisterTemplate("Panel/TaskRewardPanel", BuildTaskRewardPanel);
    resources.RegisterTemplate("Panel/InstallPanel", BuildInstallPanel);
}

void BuildRedPacketSceneObjects(tk::Node& root) { BuildNewAddHbData(root); }

void BuildRedPacketGameScreen(tk::Node& gameView) {
    // Without a board the hooks are left out, but the spawner and the launchers are still added.
    if (auto* board = BoardOf(gameView)) {
        board->hooks.entered.Add(OnGameViewEntered);
        board->hooks.levelPassRedPacket.Add(OpenGuoGuangHBView);
        // The generation is read when the drop-in happens and not when the hook is added, so the
        // spawner can later tell that board from its successor.
        board->hooks.droppedIn.Add([board] { BubbleAfterDropIn(board->BoardGeneration()); });
    }
    gameView.AddChild("QPHBSpawner").AddComponent<QPHBSpawner>();
    BuildRedPacketLaunchers(gameView);
}
void LoadRedPacketRecord() {
    auto& prefs = Svc().prefs;
    // With nothing stored, giveHB becomes 0, while pfhbshow keeps the value the record already
    // holds.
    RedPackets().giveHB = plat::Get(prefs, kGiveHBKey, 0);
    RedPackets().pfhbshow = plat::Get(prefs, kPfhbshowKey, RedPackets().pfhbshow);
}

// The start gift and the draw's tiers (the first four entries of "rewardConfig").
void ApplyRedPacketConfig(const Root& config) {
    const RedPacketConfig& red = config.redPacketConfig;
    RedPacketRecord& own = RedPackets();
    // Takes the configured gift only if it is set; otherwise the record's own value stands.
    TakeIfSet(red.firstReward, own.giveStartHB);
    // Stops at the shorter of the two lists. A configuration with two entries changes the first
    // two tiers and leaves the others as they were; surplus entries are ignored.
    for (std::size_t i = 0; i < std::size(own.tiers.limit) && i < red.rewardConfig.size(); ++i) {
        TakeIfSet(red.rewardConfig[i].upper, own.tiers.upper[i]);
        TakeIfSet(red.rewardConfig[i].lower, own.tiers.lower[i]);
        TakeIfSet(red.rewardConfig[i].rewardLimit, own.tiers.limit[i]);
    }
}

// Under the names these had as fields of T; the panels' flags are asked of the panels.
void AddRedPacketRecord(nlohmann::json& json) {
    const RedPacketRecord& own = RedPackets();
    json["giveStartHB"] = own.giveStartHB;
    json["giveHB"] = own.giveHB;
    json["pfhbshow"] = own.pfhbshow;
    for (std::size_t i = 0; i < std::size(own.tiers.limit); ++i) {
        // The keys count from 1 and the arrays from 0, so index 0 is written as "rewardLimit1",
        // "upper1" and "lower1".
        const std::string n = std::to_string(i + 1);
        json["rewardLimit" + n] = own.tiers.limit[i];
        json["upper" + n] = own.tiers.upper[i];
        json["lower" + n] = own.tiers.lower[i];
    }
    const auto& flows = GiveHBPanel::flows.Get();
    json["isOpenRedRainHB"] = flows.rain;
    json["isOpenOnlineHB"] = flows.timed;
    json["isOpenTargetHB"] = flows.milestone;
    json["givehbType"] = flows.type;
    // Reports whether a panel object exists, shown or not. "isGiveHB" below works the same way,
    // whereas "OpenRedRainPanel" also asks that the panel be active.
    json["isDJSHB"] = GiveHBPanel::Instance.Alive();
    const auto& flow = GiveHBDoubleView::flow.Get();
    json["doubleviewType"] = flow.type;
    json["isQPHB"] = flow.bubble;
    json["isGiveHB"] = GiveHBDoubleView::Instance.Alive();
    const RedRainPanel* rain = RedRainPanel::Instance.Get();
    // A rain panel that does not exist gives false, because the null test comes before the node is
    // touched.
    json["OpenRedRainPanel"] = rain && rain->GetNode().ActiveInHierarchy();
}

// The two paying views, for the other folders (redpacket/RedPacketOpeners.h says what the
// argument is).
constexpr Opener kRedPacketOpeners[] = {
    {"GiveHBDoubleView", OpenGiveHBDoubleView},
    // The coin reward panel made by a coin result, shown again (the lucky turntable's prize).
    {"RewardPanel", [](int) {
         // Shows an existing panel again with the contents it already has and never builds one.
         // The opener's number is ignored here.
         if (auto* panel = RewardPanel::Instance.Get()) {
             panel->GetNode().SetActive(true);
         } else {
             // Before any coin result has made the panel there is nothing to show, so the request
             // ends with a log entry.
             spdlog::info("no coin reward panel to show");
         }
     }},
    // The argument of both is the bonus source, 6 rain, 7 timed, 8 milestone.
    {"GiveHBPanel", OpenGiveHBPanel},
    {"OweGiveHB", [](int source) { OweGiveHB(std::to_string(source)); }},
};
}  // namespace

Feature RedPacketFeature() {
    // Designated initializers have to follow the order in which Feature declares its members, so a
    // new entry must go in at the matching place. The opener table has static storage and outlives
    // the returned value.
    return {.name = "redpacket",
            .registerTemplates = RegisterRedPacketTemplates,
            .buildSceneObjects = BuildRedPacketSceneObjects,
            .buildGameScreen = BuildRedPacketGameScreen,
            .loadRecord = LoadRedPacketRecord,
            .applyConfig = ApplyRedPacketConfig,
            .addRecordJson = AddRedPacketRecord,
            .registerRoutes = RegisterRewardPanelRoutes,
            .openers = kRedPacketOpeners};
}

}  // namespace gp
