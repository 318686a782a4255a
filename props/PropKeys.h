// The props' stored values that are not per prop: each key declared once with its type.
// The per-prop keys (stock, first-use tip, restock countdown) are in the prop table,
// props/PropKind.cpp.
#pragma once

#include "platform/core/PrefStore.h"

namespace gp {

// 1 once the player has used a prop: the start guide stays away from then on.
inline constexpr plat::PrefKey<int> kStartGuideKey{"StartGuild"};

}  // namespace gp
