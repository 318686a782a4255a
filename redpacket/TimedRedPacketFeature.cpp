/*
 * Bundles the clock red packets into one Feature value: one function registers the two panel
 * templates by path, the other builds the four entries under the game view.
 */
#include "redpacket/TimedRedPacketFeature.h"

#include "platform/core/ResourceStore.h"
#include "redpacket/DJSHb.h"
#include "redpacket/HbBtn.h"
#include "redpacket/LianDianHB.h"
#include "redpacket/RedRainPanel.h"
#include "redpacket/SuperHB.h"
#include "redpacket/SuperHBPanel.h"

namespace gp {

namespace {
void RegisterClockTemplates(plat::ResourceStore& resources) {
    resources.RegisterTemplate("Panel/RedRainPanel", BuildRedRainPanel);
    resources.RegisterTemplate("Panel/SuperHBPanel", BuildSuperHBPanel);
}

void BuildClockEntries(tk::Node& gameView) {
    BuildDJSHb(gameView);
    BuildHbBtn(gameView);
    BuildLianDianHB(gameView);
    BuildSuperHB(gameView);
}
}  // namespace

// Only hands the two functions over; no template is registered and no node built until they are
// called.
Feature TimedRedPacketFeature() {
    return {.name = "redpacket/ClockRedPackets", .registerTemplates = RegisterClockTemplates,
            .buildGameScreen = BuildClockEntries};
}

}  // namespace gp
