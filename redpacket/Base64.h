// Base64 text to bytes (standard alphabet, '=' padding optional at the end). Blanks and
// line breaks are skipped; any other character outside the alphabet, padding inside the
// text, an impossible length or more than `maxBytes` of output refuses the whole text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace gp {

std::optional<std::string> DecodeBase64(std::string_view text, std::size_t maxBytes);

}  // namespace gp
