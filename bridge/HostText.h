// Texts that come from outside the game (host error texts, record states, the WeChat
// nickname, app names) go through EscapeMarkup before they are put into a Text: every '<'
// becomes a full-width '＜', so such a text can never open colour mark-up of its own.
#pragma once

#include <string>
#include <string_view>

namespace gp {

std::string EscapeMarkup(std::string_view text);

}  // namespace gp
