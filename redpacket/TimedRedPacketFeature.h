// The red packets on the clock as a feature of the game: the timed red packet, the
// red-packet rain and its button, the tap red packet and the super red packet.
#pragma once

#include "app/Feature.h"

namespace gp {

Feature TimedRedPacketFeature();

}  // namespace gp
