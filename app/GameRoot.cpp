#include "app/GameRoot.h"

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/Tools.h"
#include "app/ViewFramework.h"
#include "bridge/AdUtility.h"

namespace gp {

void GameRoot::Awake() {
    Instance = GetHandle<GameRoot>();
    MirvoUtility::isAd = false;
    istest = Game::Current().Options().testMode;
    RegisterMessage("Wakeup", [this](const std::string&) { Wakeup(); });
}

void GameRoot::Start() {
    Singleton<UIManager>::Create();
    Singleton<ContextManager>::Create();
}

void GameRoot::OnclickWait() { StartSequence(WaitZeroFive()); }

tk::Sequence GameRoot::WaitZeroFive() {
    iswaitzerofive = true;
    co_await tk::Wait(1);
    iswaitzerofive = false;
}

void GameRoot::Report(const std::string& event) { AnalyticsLog().info("report {}", event); }

void GameRoot::ReportLevel(const std::string& id, const std::string& status, const std::string& duration,
                           const std::string& userlevel) {
    AnalyticsLog().info("level {} status {} duration {} userlevel {}", id, status, duration, userlevel);
}

}  // namespace gp
