#include "daily/DailyFeature.h"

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
}

void BuildDailyEntries(tk::Node& gameView) {
    // Daily withdrawal tasks, sign-in, dividend.
    BuildMeiRiTiXianEntry(gameView);
    BuildFiveDayQianDao(gameView);
    BuildMeiRiFenHongEntry(gameView);
}
}  // namespace

Feature DailyFeature() {
    return {.name = "daily", .registerTemplates = RegisterDailyTemplates, .buildGameScreen = BuildDailyEntries};
}

}  // namespace gp
