// The daily withdrawal tasks, sign-in, dividend, milestones, novice benefits and the task list as a feature of the game.
#pragma once

#include "app/Feature.h"

namespace gp {

Feature DailyFeature();

}  // namespace gp
