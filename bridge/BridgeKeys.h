// What the host's answers leave in the store: each key declared once with its type.
#pragma once

#include <string>

#include "platform/core/PrefStore.h"

namespace gp {

// The signed-in account's picture address and nickname; empty when signed out.
inline constexpr plat::PrefKey<std::string> kUserWeChatKey{"UserWeChat"};
inline constexpr plat::PrefKey<std::string> kUserNameKey{"UserName"};
// The coin balance as the host last reported it.
inline constexpr plat::PrefKey<int> kPlayerGoldKey{"PlayerGold"};

}  // namespace gp
