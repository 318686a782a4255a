// The lucky turntable, the treasure chests and the prize panel as a feature of the game:
// their panel templates and their entries on the game screen.
#pragma once

#include "app/Feature.h"

namespace gp {

Feature PrizeFeature();

// The entries' openers: show the panel, making it on first use.
void OpenLuckyTurntable();
void OpenTreasureChestPanel();
void OpenPrizePanel();

}  // namespace gp
