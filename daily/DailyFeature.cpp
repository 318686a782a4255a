#include "daily/DailyFeature.h"

#include "daily/LevelAndNoviceFeature.h"

namespace gp {

namespace {
void RegisterDailyTemplates(plat::ResourceStore& resources) {
    RegisterLevelAndNoviceTemplates(resources);
}

void BuildDailyGameScreen(tk::Node& gameView) {
    BuildLevelAndNoviceEntries(gameView);
}
}  // namespace

Feature DailyFeature() {
    return {.name = "daily", .registerTemplates = RegisterDailyTemplates, .buildGameScreen = BuildDailyGameScreen};
}

}  // namespace gp
