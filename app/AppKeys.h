// The stored values the global record restores (T.Load) and the settings, each key declared
// once with its type. Keys owned by a feature folder are declared there (board/BoardKeys.h,
// props/PropKeys.h, the prop table, the reward folders) and read from there.
#pragma once

#include <string>

#include "platform/core/PrefStore.h"

namespace gp {

// The local balance (T.playerYuE), in yuan.
inline constexpr plat::PrefKey<float> kPlayerYuE{"playerYuE"};
// Settings, stored as "True"/"False".
inline constexpr plat::PrefKey<std::string> kMusicOnKey{"musicOn"};
inline constexpr plat::PrefKey<std::string> kSoundsOnKey{"soundsOn"};
inline constexpr plat::PrefKey<std::string> kShockOnKey{"shockOn"};
// Written by the red-packet panels (the start gift taken, the doubling offers shown).
inline constexpr plat::PrefKey<int> kGiveHBKey{"GiveHB"};
inline constexpr plat::PrefKey<int> kPfhbshowKey{"Pfhbshow"};

}  // namespace gp
