// Where the host's coin results meet the reward panels: the panels are made beside the game
// view on their first result and then refilled, and the level-pass red packet shows the
// reward panel that GameRoot holds.
#pragma once

namespace tk {
class Node;
}

namespace gp {

class RewardPanel;
class InstallRewardPanel;
class TaskRewardPanel;
class InstallPanel;
class HostRoutes;

// The live panel, made (hidden) on first use; null without a game view.
RewardPanel* EnsureRewardPanel();
InstallRewardPanel* EnsureInstallRewardPanel();
TaskRewardPanel* EnsureTaskRewardPanel();
InstallPanel* EnsureInstallPanel();

// The coin routes the reward panels answer (each made on first use), and the super red
// packet's count of watched videos.
void RegisterRewardPanelRoutes(HostRoutes& routes);

// Shows the reward panel with the result it holds; with none held there is nothing to show
// (a task reward's coins are shown by the task reward panel).
void ShowHeldRewardPanel();

}  // namespace gp
