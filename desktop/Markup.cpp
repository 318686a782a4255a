/*
 * Splits marked-up text into lines of spans, each span with one colour, boldness and size. One
 * pass over the characters gathers plain text in a buffer; a tag or line break first flushes that
 * buffer under the style on top of a stack, then changes the stack or starts a new line. Colour
 * values are read separately, as hex digits or as a name from a fixed table.
 */
#include "desktop/Markup.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <utility>

#include <spdlog/spdlog.h>

namespace desktop {

namespace {

// The names are lower case because ParseColor lowers its input before comparing; rgb holds red in
// the high byte and blue in the low one.
struct Named {
    std::string_view name;
    std::uint32_t rgb;
};

// The usual rich-text colour names.
constexpr Named kNames[] = {
    {"aqua", 0x00FFFF},   {"black", 0x000000},     {"blue", 0x0000FF},    {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},   {"darkblue", 0x0000A0},  {"fuchsia", 0xFF00FF}, {"green", 0x008000},
    {"grey", 0x808080},   {"gray", 0x808080},      {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},
    {"magenta", 0xFF00FF}, {"maroon", 0x800000},   {"navy", 0x000080},    {"olive", 0x808000},
    {"orange", 0xFFA500}, {"purple", 0x800080},    {"red", 0xFF0000},     {"silver", 0xC0C0C0},
    {"teal", 0x008080},   {"white", 0xFFFFFF},     {"yellow", 0xFFFF00},  {"pink", 0xFFC0CB},
    {"gold", 0xFFD700},
};

// The digits must be used up to the last one: "12G" stops at the G and fails. Empty input and
// values beyond 32 bits fail too.
std::optional<std::uint32_t> Hex(std::string_view digits) {
    std::uint32_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

// A complete style rather than one change, so dropping the top entry brings back all of the
// surrounding style.
struct Style {
    tk::Color color;
    bool bold;
    int size;
};

}  // namespace

std::optional<tk::Color> ParseColor(std::string_view value) {
    // Quotes are tolerated: <color="red">.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    if (value.starts_with('#')) {
        auto digits = value.substr(1);
        auto v = Hex(digits);
        if (!v) return std::nullopt;
        if (digits.size() == 3) {
            // Times 17 doubles a hex digit (F gives FF), so #F80 becomes 255, 136, 0.
            auto nibble = [&](int shift) { return static_cast<int>((*v >> shift) & 0xF) * 17; };
            return tk::Color::Rgb(nibble(8), nibble(4), nibble(0));
        }
        if (digits.size() == 6) return tk::Color::Rgb((*v >> 16) & 0xFF, (*v >> 8) & 0xFF, *v & 0xFF);
        if (digits.size() == 8) {
            return tk::Color::Rgb((*v >> 24) & 0xFF, (*v >> 16) & 0xFF, (*v >> 8) & 0xFF, *v & 0xFF);
        }
        return std::nullopt;
    }
    std::string lower(value);
    // Through unsigned char, as std::tolower is undefined for negative values other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    for (auto& n : kNames) {
        if (n.name == lower) return tk::Color::Rgb((n.rgb >> 16) & 0xFF, (n.rgb >> 8) & 0xFF, n.rgb & 0xFF);
    }
    return std::nullopt;
}

// The result has at least one line, empty for empty text; a break at the end adds an empty last
// line.
std::vector<TextLine> ParseMarkup(std::string_view text, tk::Color base, bool bold) {
    std::vector<TextLine> lines(1);
    std::vector<Style> stack{{base, bold, 0}};
    std::string pending;
    // Text in the same style as the span before it joins that span: "a<b></b>c" gives the single
    // span "ac" when the base is not bold.
    auto flush = [&] {
        if (pending.empty()) return;
        const Style& s = stack.back();
        TextLine& line = lines.back();
        if (!line.empty() && line.back().color == s.color && line.back().bold == s.bold && line.back().size == s.size) {
            line.back().text += pending;
        } else {
            line.push_back({pending, s.color, s.bold, s.size});
        }
        pending.clear();
    };
    auto pop = [&] {
        // The base style stays at the bottom, so a surplus closing tag changes nothing. Closing
        // tags drop the innermost style, whichever tag opened it.
        if (stack.size() > 1) stack.pop_back();
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\n') {
            // The stack is left alone, so a style that is still open carries on in the next line.
            flush();
            lines.emplace_back();
            continue;
        }
        if (c == '\r') continue;
        if (c == '<') {
            auto close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i, close - i + 1);
                bool known = true;
                if (tag.starts_with("<color=")) {
                    flush();
                    // Skips the 7 characters of "<color=" and drops the ">": "<color=red>" has 11
                    // characters, which leaves 3.
                    auto value = tag.substr(7, tag.size() - 8);
                    Style s = stack.back();
                    if (auto color = ParseColor(value)) {
                        s.color = *color;
                    } else {
                        spdlog::debug("text mark-up: unreadable colour '{}'", value);
                    }
                    // Pushed even when the colour was unreadable, so that the closing tag drops
                    // this entry and not an outer style.
                    stack.push_back(s);
                } else if (tag.starts_with("<size=")) {
                    flush();
                    Style s = stack.back();
                    auto value = tag.substr(6, tag.size() - 7);
                    int size = 0;
                    // Reading stops at the first non-digit, so "24px" gives 24; zero, negative,
                    // overflowing or unreadable sizes keep the surrounding size.
                    if (std::from_chars(value.data(), value.data() + value.size(), size).ec == std::errc{} && size > 0) {
                        s.size = size;
                    }
                    stack.push_back(s);
                } else if (tag == "<b>") {
                    flush();
                    Style s = stack.back();
                    s.bold = true;
                    stack.push_back(s);
                } else if (tag == "</color>" || tag == "</b>" || tag == "</size>") {
                    flush();
                    pop();
                } else {
                    known = false;
                }
                if (known) {
                    // The loop's own step then moves past the ">".
                    i = close;
                    continue;
                }
            }
        }
        // Of an unknown tag only the "<" is taken here and the scan goes on right behind it, so
        // "<<b>" shows one "<" and still turns bold on.
        pending.push_back(c);
    }
    flush();
    return lines;
}

}  // namespace desktop
