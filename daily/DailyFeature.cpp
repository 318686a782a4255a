#include "daily/DailyFeature.h"

#include "daily/DailyCounts.h"
#include "daily/LevelAndNoviceFeature.h"

namespace gp {

namespace {
void RegisterDailyTemplates(plat::ResourceStore& resources) {
    RegisterLevelAndNoviceTemplates(resources);
}

void BuildDailySceneObjects(tk::Node& root) {
    BuildDailyCountsListener(root);
}

void BuildDailyGameScreen(tk::Node& gameView) {
    BuildLevelAndNoviceEntries(gameView);
}
}  // namespace

Feature DailyFeature() {
    return {.name = "daily", .registerTemplates = RegisterDailyTemplates,
            .buildSceneObjects = BuildDailySceneObjects,
            .buildGameScreen = BuildDailyGameScreen};
}

}  // namespace gp
