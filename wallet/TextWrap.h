// Line breaks for the wallet's longer texts: the toolkit's texts draw on one line, so a text
// that would run past its box gets "\n" where the next character would not fit. Colour
// mark-up takes no width and is never split.
#pragma once

#include <string>

#include "toolkit/Components.h"

namespace gp {

// `content` with line breaks so no line is wider than `width` at `fontSize`.
std::string WrapToWidth(const std::string& content, int fontSize, float width);
// Sets `label` to `content` wrapped to the label's own width.
void SetWrapped(tk::Text& label, const std::string& content);

}  // namespace gp
