// The board's entry in the feature list (game/Assembly.cpp): its record restored and shown
// in the driver's record, its part of the configuration document. The board's moments reach
// the other features through the hooks they add to (app/GameBoard.h), not through this.
#pragma once

#include "app/Feature.h"

namespace gp {

Feature BoardFeature();

}  // namespace gp
