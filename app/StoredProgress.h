// The stored level and score, read with their ranges: a level below 1 reads 1 and a score
// below 0 reads 0, each with a log line, so no stored value can make a negative target or
// start a game below nothing. Every reader of "Level" and "Score" goes through these.
#pragma once

#include "app/AppKeys.h"
#include "platform/core/PrefStore.h"

namespace gp {

int ReadStoredLevel(const plat::PrefStore& prefs);
int ReadStoredScore(const plat::PrefStore& prefs);

}  // namespace gp
