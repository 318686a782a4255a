// Colour mark-up of texts: <color=NAME>…</color>, <color=#RRGGBB[AA]>…</color>, <b>…</b> and
// <size=N>…</size>, nested, split into lines at "\n". The tags recognised are exactly the ones
// tk::StripMarkup removes, so what is drawn matches what is measured; other text in angle
// brackets is shown as it stands. An unreadable colour keeps the surrounding colour.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/Math.h"

namespace desktop {

struct TextSpan {
    std::string text;
    tk::Color color;
    bool bold = false;
    int size = 0;  // font size in design units; 0 = the text's own size
    friend bool operator==(const TextSpan&, const TextSpan&) = default;
};

using TextLine = std::vector<TextSpan>;

std::vector<TextLine> ParseMarkup(std::string_view text, tk::Color base, bool bold);

// Colour names (red, green, yellow, white, black, orange, …) and #RGB, #RRGGBB, #RRGGBBAA.
std::optional<tk::Color> ParseColor(std::string_view value);

}  // namespace desktop
