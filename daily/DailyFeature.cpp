#include "daily/DailyFeature.h"

#include "daily/DailyCounts.h"
#include "daily/LevelAndNoviceFeature.h"
#include "daily/MeiRiFenHongView.h"
#include "daily/MeiRiQianDao.h"
#include "daily/MeiRiTiXianView.h"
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

void BuildDailySceneObjects(tk::Node& root) {
    BuildDailyCountsListener(root);
}

void BuildDailyGameScreen(tk::Node& gameView) {
    BuildMeiRiTiXianEntry(gameView);
    BuildFiveDayQianDao(gameView);
    BuildMeiRiFenHongEntry(gameView);
    BuildLevelAndNoviceEntries(gameView);
}
}  // namespace

Feature DailyFeature() {
    return {.name = "daily",
            .registerTemplates = RegisterDailyTemplates,
            .buildSceneObjects = BuildDailySceneObjects,
            .buildGameScreen = BuildDailyGameScreen};
}

}  // namespace gp
