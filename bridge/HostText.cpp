/*
 * Two passes over the bytes of outside text: one rewrites it for display, the other judges it and
 * changes nothing. The check looks for a NUL before it scans the encoding, because a NUL is itself
 * valid one-byte UTF-8 and the scan would accept it.
 */
#include "bridge/HostText.h"

#include <cstdint>

#include <spdlog/spdlog.h>

namespace gp {

std::string EscapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Comparing single bytes is enough: in UTF-8 the byte of '<' cannot occur inside a
        // multi-byte character.
        if (c == '<') {
            out += "\xEF\xBC\x9C";  // U+FF1C FULLWIDTH LESS-THAN SIGN
        } else {
            out.push_back(c);
        }
    }
    return out;
}

namespace {
// Offset of the first byte that breaks UTF-8 (overlong forms, surrogates and code points past
// U+10FFFF included), or npos.
std::size_t FirstInvalidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto b = static_cast<unsigned char>(text[i]);
        std::size_t len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        // Zero means a stray continuation byte or an impossible lead byte. The length test also
        // keeps text[i + k] below inside the view.
        if (len == 0 || i + len > text.size()) return i;
        std::uint32_t cp = len == 1 ? b : len == 2 ? (b & 0x1Fu) : len == 3 ? (b & 0x0Fu) : (b & 0x07u);
        for (std::size_t k = 1; k < len; ++k) {
            auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) return i;
            cp = (cp << 6) | (c & 0x3Fu);
        }
        static constexpr std::uint32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
        // Bytes C0 AF decode to 0x2F, below the two-byte minimum of 0x80, so they are refused.
        if (cp < kMinimum[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return i;
        i += len;
    }
    return std::string_view::npos;
}
}  // namespace

bool IsWholeText(std::string_view text, std::string_view what) {
    if (std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        spdlog::warn("{}: refused, a NUL byte at offset {} of {}", what, nul, text.size());
        return false;
    }
    if (std::size_t bad = FirstInvalidUtf8(text); bad != std::string_view::npos) {
        spdlog::warn("{}: refused, not valid UTF-8 at offset {} of {}", what, bad, text.size());
        return false;
    }
    return true;
}

}  // namespace gp
