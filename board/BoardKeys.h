// The board's stored values, each key declared once with the type it holds. The player's
// progress (level, score, highest level, report level) is app-wide: app/AppKeys.h, the level
// and score read through app/StoredProgress.h.
#pragma once

#include <string>

#include "app/StoredProgress.h"
#include "app/AppKeys.h"
#include "platform/core/PrefStore.h"

namespace gp {

// The settled board (rules::BoardToJson) and whether it is a special board ("True"/"False").
inline constexpr plat::PrefKey<std::string> kSavedBoardKey{"StarColorDate"};
inline constexpr plat::PrefKey<std::string> kSpecialLevelKey{"Isspecillevel"};
// "ok" once the first special board has been offered: from then on boards use fewer colours.
inline constexpr plat::PrefKey<std::string> kFirstSpecialShownKey{"FirstComeShowSpicelLevel"};
// The box star: its cell as JSON, the cell as read back, and "true" while it stands.
inline constexpr plat::PrefKey<std::string> kBoxSaveKey{"BoxSaveDate"};
inline constexpr plat::PrefKey<int> kBoxXKey{"BoxX"};
inline constexpr plat::PrefKey<int> kBoxYKey{"BoxY"};
inline constexpr plat::PrefKey<std::string> kBoxExistKey{"BoxExist"};
// 1 once a game view has been entered since installation (BoardRecord::newplayerGuildNum).
inline constexpr plat::PrefKey<int> kNewPlayerGuideKey{"NewplayerGuildNum"};
// Stars removed so far, counted for the super red packet.
inline constexpr plat::PrefKey<int> kJudgeDeleteStarKey{"JudgeDeleteStar"};

}  // namespace gp
