/*
 * Publishes the scene's root component, creates the two view-framework singletons and receives the
 * host's messages. Awake fills the instance slot and registers the message handlers; Start then
 * makes the singletons. The two callbacks pass an answer on through a route that a view sets, and
 * only log when that route is empty.
 */
#include "app/GameRoot.h"

#include <array>

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/Tools.h"
#include "app/ViewFramework.h"
#include "bridge/AdUtility.h"

namespace gp {

namespace {
// Host messages that are accepted and change nothing.
constexpr std::array<const char*, 16> kIgnoredHostMessages{
    "VRQReport",   "VRQLevelStart",      "VRQLevelEnd",        "VRQShowHBAD",   "VRQInitVideo",    "VRQShowAD",
    "Report",      "ReportXH",           "VRQShowCPAD",        "VRQShowKPAD",   "VRQCloseKPAD",    "VRQGoTiXianView",
    "JudgeTanHB",  "SetPerActiveStage",  "SetPerActiveAdView", "OnBackPressed"};
}  // namespace

void GameRoot::Awake() {
    Instance = GetHandle<GameRoot>();
    MirvoUtility::isAd = false;
    istest = Game::Current().Options().testMode;
    RegisterHostMessages();
}

void GameRoot::RegisterHostMessages() {
    RegisterMessage("Wakeup", [this](const std::string&) { Wakeup(); });
    RegisterMessage("MoneyCallback", [this](const std::string& text) { MoneyCallback(text); });
    RegisterMessage("TaskCallBack", [this](const std::string& text) { TaskCallBack(text); });
    for (const char* method : kIgnoredHostMessages) {
        // The handler keeps only the pointer; the names are string literals, so it stays valid
        // after the loop.
        RegisterMessage(method, [method](const std::string&) { spdlog::debug("host message GameRoot.{} accepted", method); });
    }
}

void GameRoot::Start() {
    Singleton<UIManager>::Create();
    Singleton<ContextManager>::Create();
}

void GameRoot::OnclickWait() { StartSequence(WaitZeroFive()); }

tk::Sequence GameRoot::WaitZeroFive() {
    // Raised before the wait, so the flag is already set while the sequence is suspended.
    iswaitzerofive = true;
    co_await tk::Wait(1);
    iswaitzerofive = false;
}

void GameRoot::MoneyCallback(const std::string& curtotal) {
    // Stored before the route runs: the route takes no argument, so this field is how the text
    // reaches it.
    lastMoneyCallback = curtotal;
    if (moneyCallbackRoute) {
        moneyCallbackRoute();
    } else {
        spdlog::info("task reward answered with no level-pass red packet open; nothing to show");
    }
}

void GameRoot::TaskCallBack(const std::string& state) {
    if (taskCallbackRoute) {
        taskCallbackRoute(state);
    } else {
        spdlog::debug("task answer '{}' with no super red packet on screen", state);
    }
}

}  // namespace gp
