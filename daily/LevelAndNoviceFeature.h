// The level milestones, the novice benefits and the daily task list as pieces of the daily
// feature: their panel templates and their entries on the game screen.
#pragma once

namespace plat {
class ResourceStore;
}
namespace tk {
class Node;
}

namespace gp {

void RegisterLevelAndNoviceTemplates(plat::ResourceStore& resources);
// "OpenTargetReward" with its tip marker, and "OpenNoviceBenefitsPanel" (the daily task list
// opens from that panel, so the screen keeps one place for both).
void BuildLevelAndNoviceEntries(tk::Node& gameView);

}  // namespace gp
