// The stored values the global record restores itself (T.Load) and the settings, each key
// declared once with its type. Keys owned by a feature folder are declared there
// (board/BoardKeys.h, props/PropKeys.h, the prop table, the reward folders) and restored by
// the feature (its Feature's loadRecord).
#pragma once

#include <string>

#include "platform/core/PrefStore.h"

namespace gp {

// The player's progress, which several folders show: the level and score (read through
// app/StoredProgress.h), the highest level reached and the level the level reports count.
inline constexpr plat::PrefKey<int> kLevelKey{"Level"};
inline constexpr plat::PrefKey<int> kScoreKey{"Score"};
inline constexpr plat::PrefKey<int> kMaxLevelKey{"MaxLevel"};
inline constexpr plat::PrefKey<int> kReportLevelKey{"Reportlevel"};
// The local balance (T.playerYuE), in yuan.
inline constexpr plat::PrefKey<float> kPlayerYuE{"playerYuE"};
// "1" once the start red packet was given: the dividend's first showing follows it.
inline constexpr plat::PrefKey<std::string> kFirstcomeFenHong{"FirstcomeFenHong"};
// Settings, stored as "True"/"False".
inline constexpr plat::PrefKey<std::string> kMusicOnKey{"musicOn"};
inline constexpr plat::PrefKey<std::string> kSoundsOnKey{"soundsOn"};
inline constexpr plat::PrefKey<std::string> kShockOnKey{"shockOn"};

}  // namespace gp
