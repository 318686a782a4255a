
/*
 * Reads the two progress numbers and corrects only the returned value: the store keeps the bad
 * number, so the warning comes again at the next read.
 */
#include <spdlog/spdlog.h>

#include "app/StoredProgress.h"

namespace gp {

int ReadStoredLevel(const plat::PrefStore& prefs) {
    int level = plat::Get(prefs, kLevelKey, 1);
    if (level < 1) {
        spdlog::warn("stored level {} is below 1; level 1 is played", level);
        return 1;
    }
    return level;
}

int ReadStoredScore(const plat::PrefStore& prefs) {
    int score = plat::Get(prefs, kScoreKey, 0);
    if (score < 0) {
        spdlog::warn("stored score {} is below 0; 0 is used", score);
        return 0;
    }
    return score;
}

}  // namespace gp
