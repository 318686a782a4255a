// The the lucky turntable, the treasure chests and the prize panel as a feature of the game.
#pragma once

#include "app/Feature.h"

namespace gp {

Feature PrizeFeature();

}  // namespace gp
