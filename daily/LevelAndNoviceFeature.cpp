/*
 * Registers the builders of the milestone, novice benefits and daily task panels under their
 * "Panel/" names, and puts the milestone and novice entries on the game screen; the novice entry
 * opens its panel on a press, after the button sound.
 */
#include "daily/LevelAndNoviceFeature.h"

#include "app/EntryDock.h"
#include "app/T.h"
#include "daily/DailyTask.h"
#include "daily/NoviceBenefitsPanel.h"
#include "daily/TargetReward.h"
#include "platform/core/ResourceStore.h"

namespace gp {

void RegisterLevelAndNoviceTemplates(plat::ResourceStore& resources) {
    resources.RegisterTemplate("Panel/TargetReward", BuildTargetReward);
    resources.RegisterTemplate("Panel/NoviceBenefitsPanel", BuildNoviceBenefitsPanel);
    resources.RegisterTemplate("Panel/DailyTask", BuildDailyTask);
}

void BuildLevelAndNoviceEntries(tk::Node& gameView) {
    BuildTargetRewardEntry(gameView);
    AddEntry(gameView, kNoviceSlot, "OpenNoviceBenefitsPanel", "icon/gift", "新手福利").AddListener([] {
        T.ButtonSound();
        NoviceBenefitsPanel::Open();
    });
}

}  // namespace gp
