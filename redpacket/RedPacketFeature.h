// The red packets, the rain and the reward panels as a feature of the game.
#pragma once

#include "app/Feature.h"

namespace gp {

Feature RedPacketFeature();

}  // namespace gp
