#include "redpacket/RedPacketFeature.h"

#include <spdlog/spdlog.h>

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
#include "redpacket/RewardPanel.h"
#include "redpacket/RewardPanels.h"
#include "redpacket/SJHB.h"
#include "redpacket/StartGiveHBView.h"
#include "redpacket/TaskRewardPanel.h"
#include "redpacket/UserItem.h"
#include "toolkit/Node.h"

namespace gp {

namespace {
void RegisterRedPacketTemplates(plat::ResourceStore& resources) {
    resources.RegisterTemplate("Panel/GiveHBDoubleView", BuildGiveHBDoubleView);
    resources.RegisterTemplate("Panel/GiveHBPanel", BuildGiveHBPanel);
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
    if (auto* board = BoardOf(gameView)) {
        board->hooks.entered.Add(OnGameViewEntered);
        board->hooks.levelPassRedPacket.Add(OpenGuoGuangHBView);
        board->hooks.droppedIn.Add([board] { BubbleAfterDropIn(board->BoardGeneration()); });
    }
    RouteCoinResults();
    gameView.AddChild("QPHBSpawner").AddComponent<QPHBSpawner>();
    BuildRedPacketLaunchers(gameView);
}
// The two paying views, for the other folders (redpacket/RedPacketOpeners.h says what the
// argument is).
constexpr Opener kRedPacketOpeners[] = {
    {"GiveHBDoubleView", OpenGiveHBDoubleView},
    {"GiveHBPanel", [](int) { OpenGiveHBPanel(); }},
    // The coin reward panel made by a coin result, shown again (the lucky turntable's prize).
    {"RewardPanel", [](int) {
         if (auto* panel = RewardPanel::Instance.Get()) {
             panel->GetNode().SetActive(true);
         } else {
             spdlog::info("no coin reward panel to show");
         }
     }},
    // The argument is the bonus source, 6 rain, 7 timed, 8 milestone.
    {"OweGiveHB", [](int source) { OweGiveHB(std::to_string(source)); }},
};
}  // namespace

Feature RedPacketFeature() {
    return {.name = "redpacket",
            .registerTemplates = RegisterRedPacketTemplates,
            .buildSceneObjects = BuildRedPacketSceneObjects,
            .buildGameScreen = BuildRedPacketGameScreen,
            .openers = kRedPacketOpeners};
}

}  // namespace gp
