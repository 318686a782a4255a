#include "daily/DailyFeature.h"

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "app/GameBoard.h"
#include "app/HostRoutes.h"
#include "app/T.h"
#include "app/TaskFeed.h"
#include "daily/DailyCounts.h"
#include "daily/LevelAndNoviceFeature.h"
#include "daily/MeiRiFenHongView.h"
#include "daily/MeiRiQianDao.h"
#include "daily/MeiRiRenWu.h"
#include "daily/MeiRiTiXianView.h"
#include "platform/core/Clock.h"
#include "platform/core/PrefStore.h"
#include "platform/core/ResourceStore.h"

namespace gp {

namespace {
void RegisterDailyTemplates(plat::ResourceStore& resources) {
    // Daily withdrawal tasks, sign-in, dividend.
    resources.RegisterTemplate("Panel/MeiRiTiXianView", BuildMeiRiTiXianView);
    resources.RegisterTemplate("Panel/MeiRiQianDao", BuildMeiRiQianDao);
    resources.RegisterTemplate("Panel/MeiRiFenHongView", BuildMeiRiFenHongView);
    // Level milestones, novice benefits, the daily task list.
    RegisterLevelAndNoviceTemplates(resources);
}

// Every watched video counts, wherever it was asked for.
void RegisterDailyRoutes(HostRoutes& routes) { routes.Add(kVideoWatched, std::function<void()>(OnRewardedVideoWatched)); }

// What the board's moments count: the minutes played and the levels passed.
void SetBoardHooks(GameBoard& board) {
    board.hooks.playMinute.Add(OnPlayMinute);
    board.hooks.levelPassed.Add(OnRegularLevelPassed);
}

void BuildDailyGameScreen(tk::Node& gameView) {
    // A task's progress, from every folder (AddMeiRiRenWu of app/TaskFeed.h).
    TaskFeed::counter = [](int index) {
        // Stored at once: the task view may never have been opened.
        if (!MeiRiRenWu::AddProgress(Svc().prefs, index, Svc().clock.Local())) return;
        if (auto* list = ItemManger::Instance.Get()) list->RefreshAll();
    };
    if (auto* board = BoardOf(gameView)) SetBoardHooks(*board);
    BuildMeiRiTiXianEntry(gameView);
    BuildFiveDayQianDao(gameView);
    BuildMeiRiFenHongEntry(gameView);
    BuildLevelAndNoviceEntries(gameView);
}
// The start gift marked "FirstcomeFenHong": a dividend view already up judges its day.
constexpr Opener kDailyOpeners[] = {
    {"FirstComeFenHong", [](int) {
         if (auto* dividend = MeiRiFenHongView::Instance.Get()) dividend->FirstComeMarked();
     }},
};

// The task whose claim video is awaited, as the driver's record has always named it.
void AddDailyRecord(nlohmann::json& record) {
    const ItemManger* tasks = ItemManger::Instance.Get();
    record["hbType"] = tasks ? tasks->AskedTask() : 0;
}
}  // namespace

Feature DailyFeature() {
    return {.name = "daily",
            .registerTemplates = RegisterDailyTemplates,
            .buildGameScreen = BuildDailyGameScreen,
            .addRecordJson = AddDailyRecord,
            .registerRoutes = RegisterDailyRoutes,
            .openers = kDailyOpeners};
}

}  // namespace gp
