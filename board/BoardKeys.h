// The board's stored values, each key declared once with the type it holds. The stored level
// and score are read through board/StoredProgress.h, which holds their ranges.
#pragma once

#include <string>

#include "platform/core/PrefStore.h"

namespace gp {

inline constexpr plat::PrefKey<int> kLevelKey{"Level"};
inline constexpr plat::PrefKey<int> kScoreKey{"Score"};
// The highest level reached, and the level the level reports count.
inline constexpr plat::PrefKey<int> kMaxLevelKey{"MaxLevel"};
inline constexpr plat::PrefKey<int> kReportLevelKey{"Reportlevel"};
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
// Stars removed so far, counted for the super red packet.
inline constexpr plat::PrefKey<int> kJudgeDeleteStarKey{"JudgeDeleteStar"};
// 1 once the new player's guide has been shown.
inline constexpr plat::PrefKey<int> kNewPlayerGuideKey{"NewplayerGuildNum"};

}  // namespace gp
