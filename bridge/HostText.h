// Texts that come from outside the game (host error texts, record states, the WeChat
// nickname, app names) go through EscapeMarkup before they are put into a Text: every '<'
// becomes a full-width '＜', so such a text can never open colour mark-up of its own.
#pragma once

#include <string>
#include <string_view>

namespace gp {

std::string EscapeMarkup(std::string_view text);

// A text from outside is taken only as a whole: no NUL byte (a reader that stops there would
// take a prefix and ignore what follows) and valid UTF-8 throughout. Logs the reason when not.
bool IsWholeText(std::string_view text, std::string_view what);

}  // namespace gp
