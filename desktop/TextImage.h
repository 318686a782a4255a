// Renders a text with its colour mark-up into one image: lines split at "\n" and, with a wrap
// width, wherever a line would grow wider (between words, between any two Chinese characters,
// never before closing punctuation; a word wider than the whole line breaks between
// letters), spans in their own colours, boldness and sizes on a shared baseline, an optional
// outline behind, lines aligned left, centred or right within the widest. Used by the
// renderer (cached as textures) and by the art book for drawn words.
#pragma once

#include <memory>
#include <string_view>

#include <SDL.h>

#include "toolkit/Components.h"
#include "toolkit/Math.h"

namespace desktop {

class FontBook;

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct TextStyle {
    int pixelSize = 40;     // of the text's own font size
    float pixelsPerUnit = 1;  // for <size=N> spans: N design units × this
    tk::Color color = tk::Color::White();  // rgb only; the drawing applies opacity
    bool bold = false;
    int outline = 0;  // pixels
    tk::Color outlineColor = tk::Color::Black();
    tk::TextAlign align = tk::TextAlign::Center;
    int wrapWidth = 0;  // pixels a line may take, outline not counted; 0: lines never break
};

// An ARGB8888 image of the text, or null when there is nothing to show (no font, no glyphs).
SurfacePtr RenderTextImage(FontBook& fonts, std::string_view markup, const TextStyle& style);

// Straight-alpha "over" of `src` onto `dst` at (x, y), both ARGB8888, `opacity` 0..1.
void BlendSurface(SDL_Surface& dst, const SDL_Surface& src, int x, int y, float opacity = 1);

}  // namespace desktop
