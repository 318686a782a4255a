// The withdrawal tiers, withdrawal screens and records, the winner marquee as a feature of the game.
#pragma once

#include "app/Feature.h"

namespace gp {

Feature WalletFeature();

}  // namespace gp
