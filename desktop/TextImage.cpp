#include "desktop/TextImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL_ttf.h>

#include "desktop/FontBook.h"
#include "desktop/Markup.h"

namespace desktop {

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SurfacePtr ToArgb(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return SurfacePtr(s);
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return SurfacePtr(converted);
}

struct Piece {
    SurfacePtr fill;
    SurfacePtr outline;
    float alpha = 1;
    int ascent = 0;
    int lineSkip = 0;
    int x = 0;  // within the line
};

struct Line {
    std::vector<Piece> pieces;
    int width = 0;
    int ascent = 0;
    int height = 0;
};

}  // namespace

void BlendSurface(SDL_Surface& dst, const SDL_Surface& src, int x, int y, float opacity) {
    for (int sy = 0; sy < src.h; ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= dst.h) continue;
        auto* srow = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src.pixels) + sy * src.pitch);
        auto* drow = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst.pixels) + dy * dst.pitch);
        for (int sx = 0; sx < src.w; ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= dst.w) continue;
            Uint32 s = srow[sx];
            float sa = ((s >> 24) & 0xFF) / 255.0f * opacity;
            if (sa <= 0) continue;
            Uint32 d = drow[dx];
            float da = ((d >> 24) & 0xFF) / 255.0f * (1 - sa);
            float out = sa + da;
            auto channel = [&](int shift) {
                float sc = ((s >> shift) & 0xFF) / 255.0f, dc = ((d >> shift) & 0xFF) / 255.0f;
                return static_cast<Uint32>(Byte((sc * sa + dc * da) / out));
            };
            drow[dx] = (static_cast<Uint32>(Byte(out)) << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
        }
    }
}

SurfacePtr RenderTextImage(FontBook& fonts, std::string_view markup, const TextStyle& style) {
    if (!fonts.Available() || markup.empty()) return nullptr;
    auto parsed = ParseMarkup(markup, style.color, style.bold);
    int outline = std::max(style.outline, 0);
    std::vector<Line> lines;
    TTF_Font* baseFont = fonts.Get(style.pixelSize, style.bold);
    if (!baseFont) return nullptr;
    int baseSkip = TTF_FontLineSkip(baseFont), baseAscent = TTF_FontAscent(baseFont);
    for (auto& spans : parsed) {
        Line line;
        for (auto& span : spans) {
            int px = span.size > 0 ? std::max(2, static_cast<int>(std::lround(span.size * style.pixelsPerUnit)))
                                   : style.pixelSize;
            TTF_Font* font = fonts.Get(px, span.bold);
            if (!font) continue;
            Piece piece;
            piece.ascent = TTF_FontAscent(font);
            piece.lineSkip = TTF_FontLineSkip(font);
            piece.alpha = span.color.a;
            SDL_Color fg{Byte(span.color.r), Byte(span.color.g), Byte(span.color.b), 255};
            piece.fill = ToArgb(TTF_RenderUTF8_Blended(font, span.text.c_str(), fg));
            if (!piece.fill) continue;
            if (outline > 0) {
                if (TTF_Font* outlined = fonts.Get(px, span.bold, outline)) {
                    SDL_Color oc{Byte(style.outlineColor.r), Byte(style.outlineColor.g), Byte(style.outlineColor.b), 255};
                    piece.outline = ToArgb(TTF_RenderUTF8_Blended(outlined, span.text.c_str(), oc));
                }
            }
            piece.x = line.width;
            line.width += piece.fill->w;
            line.ascent = std::max(line.ascent, piece.ascent);
            line.height = std::max(line.height, piece.lineSkip);
            line.pieces.push_back(std::move(piece));
        }
        if (line.pieces.empty()) {
            line.height = baseSkip;
            line.ascent = baseAscent;
        }
        lines.push_back(std::move(line));
    }
    int width = 0, height = 0;
    for (auto& l : lines) {
        width = std::max(width, l.width);
        height += l.height;
    }
    if (width == 0 || height == 0) return nullptr;
    width += outline * 2;
    height += outline * 2;
    SurfacePtr image(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!image) return nullptr;
    SDL_FillRect(image.get(), nullptr, 0);
    float alignFactor = style.align == tk::TextAlign::Left ? 0.0f : style.align == tk::TextAlign::Right ? 1.0f : 0.5f;
    // Outlines of every line first, so a neighbouring line's outline never covers a glyph.
    for (int pass = 0; pass < 2; ++pass) {
        int top = outline;
        for (auto& l : lines) {
            int left = outline + static_cast<int>(std::lround((width - 2 * outline - l.width) * alignFactor));
            int baseline = top + l.ascent;
            for (auto& p : l.pieces) {
                int x = left + p.x, y = baseline - p.ascent;
                if (pass == 0 && p.outline) BlendSurface(*image, *p.outline, x - outline, y - outline, p.alpha);
                if (pass == 1) BlendSurface(*image, *p.fill, x, y, p.alpha);
            }
            top += l.height;
        }
    }
    return image;
}

}  // namespace desktop
