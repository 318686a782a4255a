/*
 * Turns marked-up text into one ARGB8888 surface. ParseMarkup() yields lines of spans; with a wrap
 * width, WrapLine() splits them further, measuring with each span's own font. SDL_ttf then draws
 * each span as an opaque Piece, the pieces of a line are laid side by side, and the widest line
 * and the summed heights give the image size. BlendSurface() finally lays outlines and fills into
 * it, applying the span's alpha. Texts are handled as UTF-8, so the splitting steps by code points
 * and not by bytes.
 */
#include "desktop/TextImage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <SDL_ttf.h>

#include "desktop/FontBook.h"
#include "desktop/Markup.h"
#include "desktop/Paint.h"

namespace desktop {

namespace {

Uint8 Byte(float v) { return paint::ToByte(v); }

// Takes over s: it ends up in the result or is freed here, so the caller must not use it
// afterwards. Null in, or a failed conversion, gives null.
SurfacePtr ToArgb(SDL_Surface* s) {
    if (!s) return nullptr;
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return SurfacePtr(s);
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return SurfacePtr(converted);
}

// One rendered span. Both surfaces are drawn fully opaque and alpha is applied when they are
// blended; outline stays null when none is wanted or it could not be drawn.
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

// One piece that line breaking moves as a whole: a word, a space, or a Chinese character
// with any closing punctuation after it.
struct Unit {
    std::size_t span = 0;
    std::string text;
    bool space = false;
    bool glued = false;  // continues the word before it: no break in between
};

// The length comes from the leading bits: 0xE4 shifted right by 4 is 0xE, so 3 bytes. A stray
// continuation byte counts as 1, so scanning moves on.
std::size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

// E4 B8 AD gives 0x4000 | 0xE00 | 0x2D = 0x4E2D. A sequence that would run past the end yields its
// lead byte instead of being read beyond it.
char32_t DecodeAt(std::string_view s, std::size_t i, std::size_t len) {
    auto b = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(s[i + k])); };
    if (len == 1 || i + len > s.size()) return b(0);
    if (len == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
    if (len == 3) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
    return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
}

// Chinese, Japanese and fullwidth forms: a line may break before each of them.
bool BreaksAnywhere(char32_t c) { return c >= 0x2E80; }

// Closing marks that never start a line: they stay with what they close.
bool NoLineStart(char32_t c) {
    static constexpr std::u32string_view kClosing = U"，。、；：！？）」』》〉】〕…～%,.;:!?)]}";
    return kClosing.find(c) != std::u32string_view::npos;
}

std::vector<Unit> SplitUnits(const TextLine& spans) {
    std::vector<Unit> units;
    for (std::size_t s = 0; s < spans.size(); ++s) {
        std::string_view text = spans[s].text;
        for (std::size_t i = 0; i < text.size();) {
            std::size_t len = std::min(CodePointLength(static_cast<unsigned char>(text[i])), text.size() - i);
            char32_t c = DecodeAt(text, i, len);
            std::string_view bytes = text.substr(i, len);
            i += len;
            bool space = c == U' ' || c == U'\t';
            Unit* last = units.empty() ? nullptr : &units.back();
            // A closing mark joins the unit before it: 你好。 becomes 你 and 好。. If a new span starts
            // in between, the mark has to be a unit of its own to keep its style, and glued holds
            // the two together. After a space it is treated like other characters.
            if (!space && last && !last->space && NoLineStart(c)) {
                if (last->span == s) {
                    last->text += bytes;
                } else {
                    units.push_back({s, std::string(bytes), false, true});
                }
                continue;
            }
            bool word = !space && !BreaksAnywhere(c);
            // The first character tells what kind the last unit is; units are never empty, so
            // text[0] exists. A word that has taken in a full stop still counts as a word, so 1.5
            // stays whole.
            bool lastWord = last && !last->space && !BreaksAnywhere(DecodeAt(last->text, 0, CodePointLength(static_cast<unsigned char>(last->text[0]))));
            if (word && lastWord) {
                if (last->span == s) {
                    last->text += bytes;
                } else {
                    units.push_back({s, std::string(bytes), false, true});
                }
                continue;
            }
            units.push_back({s, std::string(bytes), space, false});
        }
    }
    return units;
}

// The line broken into lines no wider than `width` pixels.
std::vector<TextLine> WrapLine(const TextLine& spans, int width, const std::function<int(std::size_t, std::string_view)>& measure) {
    // The result has at least one line even when there are no units, so blank lines survive
    // wrapping.
    std::vector<Unit> units = SplitUnits(spans);
    std::vector<std::vector<Unit>> lines(1);
    int used = 0;
    auto trimTrailingSpaces = [](std::vector<Unit>& line) {
        while (!line.empty() && line.back().space) line.pop_back();
    };
    auto place = [&](const Unit& u, int w) {
        if (lines.back().empty() && u.space) return;  // no line starts with a space
        lines.back().push_back(u);
        used += w;
    };
    auto newLine = [&] {
        trimTrailingSpaces(lines.back());
        lines.emplace_back();
        used = 0;
    };
    for (std::size_t i = 0; i < units.size();) {
        // A word with the pieces glued to it moves as one.
        std::size_t end = i + 1;
        while (end < units.size() && units[end].glued) ++end;
        int groupWidth = 0;
        for (std::size_t k = i; k < end; ++k) groupWidth += measure(units[k].span, units[k].text);
        // With width 100 and 60 used, a group of 50 moves down. A space does not start a new line:
        // it may hang past the edge and is trimmed when the line ends. Testing used > 0 prevents
        // an empty line before a group too wide for any line.
        if (used + groupWidth > width && used > 0 && !units[i].space) newLine();
        if (groupWidth <= width || units[i].space) {
            for (std::size_t k = i; k < end; ++k) place(units[k], measure(units[k].span, units[k].text));
        } else {
            // Wider than a whole line: break between its letters.
            for (std::size_t k = i; k < end; ++k) {
                std::string_view text = units[k].text;
                for (std::size_t c = 0; c < text.size();) {
                    std::size_t len = std::min(CodePointLength(static_cast<unsigned char>(text[c])), text.size() - c);
                    Unit piece{units[k].span, std::string(text.substr(c, len)), false, false};
                    int w = measure(piece.span, piece.text);
                    // At width 100, letters of 30 go three to a line, as the fourth would reach
                    // 120. A letter wider than the line is still placed, alone, because used is
                    // then 0.
                    if (used + w > width && used > 0) newLine();
                    place(piece, w);
                    c += len;
                }
            }
        }
        i = end;
    }
    trimTrailingSpaces(lines.back());
    std::vector<TextLine> out;
    for (auto& line : lines) {
        TextLine merged;
        std::size_t lastSpan = SIZE_MAX;
        for (auto& u : line) {
            if (u.span == lastSpan) {
                merged.back().text += u.text;
            } else {
                // Copies the span's style, then swaps in the text for this line. Neighbouring
                // units of one span are joined above, so they render as a single run.
                merged.push_back(spans[u.span]);
                merged.back().text = u.text;
                lastSpan = u.span;
            }
        }
        out.push_back(std::move(merged));
    }
    return out;
}

}  // namespace

void BlendSurface(SDL_Surface& dst, const SDL_Surface& src, int x, int y, float opacity) {
    // Fixed point: the opacity in 65535ths, so the source's scaled alpha is on a scale of
    // kOne = 255 · 65535 and the mixed alphas on one of 255 · kOne; every division rounds
    // once, half up, as the float rule did with its one rounding per byte.
    constexpr std::uint64_t kOne = 255 * 65535, kFull = 255 * kOne;
    // Clamping keeps this within 0..65535, so sa below fits 32 bits: at most 255 * 65535 =
    // 16711425.
    const std::uint32_t scale = static_cast<std::uint32_t>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 65535));
    if (scale == 0) return;
    // Clips to the destination: with x = -3, a source 10 wide and a destination 5 wide, columns 3
    // to 7 are read and land on 0 to 4.
    const int x0 = std::max(0, -x), x1 = std::min(src.w, dst.w - x);
    const int y0 = std::max(0, -y), y1 = std::min(src.h, dst.h - y);
    for (int sy = y0; sy < y1; ++sy) {
        auto* srow = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src.pixels) + sy * src.pitch);
        auto* drow = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst.pixels) + (y + sy) * dst.pitch);
        for (int sx = x0; sx < x1; ++sx) {
            const Uint32 s = srow[sx];
            const std::uint32_t sa = (s >> 24) * scale;  // on the scale of kOne
            if (sa == 0) continue;
            Uint32& out = drow[x + sx];
            const Uint32 d = out, dAlpha = d >> 24;
            if (sa == kOne || dAlpha == 0) {
                // Nothing of the destination shows: the source's colour at its scaled alpha.
                out = (((sa + 65535 / 2) / 65535) << 24) | (s & 0x00FFFFFF);
                continue;
            }
            // The weights of the two colours; the destination counts by its alpha times what the
            // source lets through. The sums below reach about 10^12 and need 64 bits. White at
            // alpha 128 and full opacity over opaque black has a total of kFull and gives 255 *
            // 128 / 255 = 128.
            const std::uint64_t srcPart = std::uint64_t{sa} * 255, dstPart = std::uint64_t{dAlpha} * (kOne - sa);
            const std::uint64_t total = srcPart + dstPart;  // on the scale of kFull
            auto channel = [&](int shift) {
                const std::uint64_t sum = ((s >> shift) & 0xFF) * srcPart + ((d >> shift) & 0xFF) * dstPart;
                // Under an opaque destination the total is whole: a division by a constant.
                return static_cast<Uint32>(dAlpha == 255 ? (sum + kFull / 2) / kFull : (sum + total / 2) / total) << shift;
            };
            out = static_cast<Uint32>((total + kOne / 2) / kOne) << 24 | channel(16) | channel(8) | channel(0);
        }
    }
}

SurfacePtr RenderTextImage(FontBook& fonts, std::string_view markup, const TextStyle& style) {
    if (!fonts.Available() || markup.empty()) return nullptr;
    auto parsed = ParseMarkup(markup, style.color, style.bold);
    int outline = std::max(style.outline, 0);
    std::vector<Line> lines;
    // Gives blank lines their height and ascent; without this font nothing is drawn at all.
    TTF_Font* baseFont = fonts.Get(style.pixelSize, style.bold);
    if (!baseFont) return nullptr;
    int baseSkip = TTF_FontLineSkip(baseFont), baseAscent = TTF_FontAscent(baseFont);
    // A size of 20 at 1.5 pixels per unit becomes 30; a span without a positive size takes the
    // style's. Measuring and drawing both go through this, so they ask for the same font.
    auto spanPixels = [&style](const TextSpan& span) {
        return span.size > 0 ? std::max(2, static_cast<int>(std::lround(span.size * style.pixelsPerUnit))) : style.pixelSize;
    };
    if (style.wrapWidth > 0) {
        std::vector<TextLine> wrapped;
        for (auto& spans : parsed) {
            auto measure = [&](std::size_t span, std::string_view text) {
                TTF_Font* font = fonts.Get(spanPixels(spans[span]), spans[span].bold);
                int w = 0, h = 0;
                if (!font || TTF_SizeUTF8(font, std::string(text).c_str(), &w, &h) != 0) return 0;
                return w;
            };
            for (auto& line : WrapLine(spans, style.wrapWidth, measure)) wrapped.push_back(std::move(line));
        }
        parsed = std::move(wrapped);
    }
    for (auto& spans : parsed) {
        Line line;
        for (auto& span : spans) {
            int px = spanPixels(span);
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
            // Advances by the fill's width alone, so the outlines of neighbouring spans overlap
            // instead of pushing the letters apart.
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
            // width includes the outline on both sides: at 208 with an outline of 4, a centred
            // line of 100 starts at 4 + (200 - 100) / 2 = 54.
            int left = outline + static_cast<int>(std::lround((width - 2 * outline - l.width) * alignFactor));
            int baseline = top + l.ascent;
            for (auto& p : l.pieces) {
                // Aligns baselines: in a line of ascent 40, a piece of ascent 25 starts 15 pixels
                // lower.
                int x = left + p.x, y = baseline - p.ascent;
                // SDL_ttf draws an outlined text larger by the outline on each side, so it is
                // shifted up and left by that much to sit centred behind the fill.
                if (pass == 0 && p.outline) BlendSurface(*image, *p.outline, x - outline, y - outline, p.alpha);
                if (pass == 1) BlendSurface(*image, *p.fill, x, y, p.alpha);
            }
            top += l.height;
        }
    }
    return image;
}

}  // namespace desktop
