// The props and the in-game panels as a feature of the game.
#pragma once

#include "app/Feature.h"

namespace gp {

Feature PropsFeature();

}  // namespace gp
