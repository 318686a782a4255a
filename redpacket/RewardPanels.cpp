/*
 * Connects the host's coin answers to the panels that show them. RouteCoinResults puts callbacks
 * into the host receiver's routes; when a result arrives, its callback finds or builds the panel
 * and hands the numbers on. A live panel is found through its instance slot and refilled rather
 * than built twice. ShowHeldRewardPanel builds nothing: it only brings back a result that has
 * already arrived.
 */
#include "redpacket/RewardPanels.h"

#include <spdlog/spdlog.h>

#include "app/PanelLoader.h"
#include "bridge/AndroidCallBack.h"
#include "redpacket/InstallPanel.h"
#include "redpacket/InstallRewardPanel.h"
#include "redpacket/RewardPanel.h"
#include "redpacket/TaskRewardPanel.h"

namespace gp {

namespace {
// Loads by name only when the slot is empty. Null means no view to load into or a loaded node
// without a P, so callers must test it.
template <class P>
P* Ensure(const InstanceOf<P>& slot, const char* name) {
    if (P* live = slot.Get()) return live;
    tk::Node* made = LoadGamePanel(name);
    if (!made) {
        spdlog::info("coin result: no game view to show {} in", name);
        return nullptr;
    }
    // Hidden until the caller has filled it with a result.
    made->SetActive(false);
    return made->GetComponent<P>();
}
}  // namespace

RewardPanel* EnsureRewardPanel() { return Ensure(RewardPanel::Instance, "RewardPanel"); }
InstallRewardPanel* EnsureInstallRewardPanel() { return Ensure(InstallRewardPanel::Instance, "InstallRewardPanel"); }
TaskRewardPanel* EnsureTaskRewardPanel() { return Ensure(TaskRewardPanel::Instance, "TaskRewardPanel"); }

InstallPanel* EnsureInstallPanel() {
    if (InstallPanel* live = InstallPanel::instance.Get()) return live;
    tk::Node* made = LoadGamePanel("InstallPanel");
    return made ? made->GetComponent<InstallPanel>() : nullptr;
}

void RouteCoinResults() {
    auto* receiver = AndroidCallBack::Instance.Get();
    // The receiver must exist before this runs: without it the routes stay unset and nothing here
    // tries again.
    if (!receiver) {
        spdlog::error("no host receiver: coin results will show no reward panel");
        return;
    }
    CoinRoutes& routes = receiver->routes;
    routes.showRewardPanel = [](int show, int click, float total, int adPrice, int amount) {
        if (auto* panel = EnsureRewardPanel()) panel->ShowRewardPanel(show, click, total, adPrice, amount);
    };
    routes.showInstallRewardPanel = [](int show, int click, int adPrice, int install, int amount) {
        if (auto* panel = EnsureInstallRewardPanel()) panel->ShowRewardPanel(show, click, adPrice, install, amount);
    };
    routes.showTaskRewardPanel = [](int coins, float total) {
        if (auto* panel = EnsureTaskRewardPanel()) panel->ShowRewardPanel(coins, total);
    };
    routes.installOfferActive = [](bool open) {
        // Only an offer that is there moves; an install reward never makes one.
        if (auto* panel = InstallPanel::instance.Get()) panel->GameActive(open);
    };
}

void ShowHeldRewardPanel() {
    auto* receiver = AndroidCallBack::Instance.Get();
    auto* panel = RewardPanel::Instance.Get();
    // One positive value is enough: impression 0, click 30 and amount 0 count as held.
    bool held = receiver && (receiver->currentImp > 0 || receiver->currentClick > 0 || receiver->currentAmount > 0);
    if (!panel || !held) {
        spdlog::debug("level-pass red packet: no video result held; the task reward panel shows the coins");
        return;
    }
    if (!panel->GetNode().ActiveSelf()) panel->Show();
}

}  // namespace gp
