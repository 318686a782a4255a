/*
 * Gathers the painters of every art group into one table and holds the helpers for their bitmaps.
 * The art book looks a sprite's name up in Painters and runs the painter found, which can build a
 * raised, shiny base with GlossyBody and a Tone. The result then goes through BleedEdges, except
 * for the background, before it is converted to bytes.
 */
#include <algorithm>
#include <cstdint>
#include <vector>

#include "desktop/ArtPainters.h"

namespace desktop::art {

using namespace paint;

Tone MakeTone(std::uint32_t light, std::uint32_t base, std::uint32_t dark) { return {Hex(light), Hex(base), Hex(dark)}; }

// The face is `lip` pixels shorter than the body, and the strip left showing below it looks like
// thickness. For the rain button, max.y 122 and lip 6 end the face at 116.
void GlossyBody(Bitmap& b, Vec2 min, Vec2 max, float radius, const Tone& tone, float lip) {
    Shape body = RoundRect(min, max, radius);
    Shadow(b, body, {0, lip * 0.6f + 2}, 8, Rgba{0, 0, 0, 0.35f});
    // The lip: the whole shape in the dark tone; the face sits above it.
    Fill(b, body, Linear({0, min.y}, {0, max.y}, {{0, tone.base}, {1, tone.dark}}));
    Shape face = RoundRect(min, {max.x, max.y - lip}, radius);
    Fill(b, face, Linear({0, min.y}, {0, max.y - lip}, {{0, tone.light}, {0.55f, tone.base}, {1, Mix(tone.base, tone.dark, 0.25f)}}));
    Gloss(b, face, 3, 0.45f);
    // A thin bright rim along the top edge and a dark one around the whole body.
    Fill(b, Intersect(Outline(Grow(face, -1.5f), 2), RoundRect(min, {max.x, min.y + (max.y - min.y) * 0.45f}, 0)),
         Rgba{1, 1, 1, 0.55f});
    Fill(b, Outline(body, 1.5f), WithAlpha(tone.dark, 0.8f));
}

// Linear scaling mixes in the colour of transparent neighbours, so blank black ones would darken a
// sprite's rim. Each pass carries colour one pixel outwards; alpha stays 0.
void BleedEdges(Bitmap& b) {
    const int w = b.Width(), h = b.Height();
    const auto at = [w](int x, int y) { return static_cast<std::size_t>(y) * w + x; };
    PixelVector<Rgba> next(static_cast<std::size_t>(w) * h);  // every pixel written each pass
    // Whether a pixel lends its colour, and whether any pixel of a 3 × 3 block does: most
    // transparent pixels lie far from every edge and keep their colour.
    std::vector<std::uint8_t> lends(static_cast<std::size_t>(w) * h), near(lends.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Rgba& o = b.At(x, y);
                // Colour without alpha counts too: that is how pixels filled in the first pass
                // lend in the second.
                lends[at(x, y)] = !(o.a <= 0 && !(o.r > 0 || o.g > 0 || o.b > 0));
            }
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                std::uint8_t any = lends[at(x, y)];
                if (x > 0) any |= lends[at(x - 1, y)];
                if (x + 1 < w) any |= lends[at(x + 1, y)];
                near[at(x, y)] = any;
            }
        }
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                Rgba c = b.At(x, y);
                next[at(x, y)] = c;
                if (c.a > 0) continue;
                bool lent = near[at(x, y)] || (y > 0 && near[at(x, y - 1)]) || (y + 1 < h && near[at(x, y + 1)]);
                if (!lent) continue;
                float r = 0, g = 0, bl = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        // Blank pixels stay out of the mean: two red lenders among seven blanks
                        // give full red, not 2/9 of it.
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || !lends[at(nx, ny)]) continue;
                        const Rgba& o = b.At(nx, ny);
                        r += o.r;
                        g += o.g;
                        bl += o.b;
                        n += 1;
                    }
                }
                if (n > 0) next[at(x, y)] = {r / n, g / n, bl / n, 0};
            }
        }
        // Copied back only after the whole pass, or colour would run along the scan direction.
        // Needs at least one pixel, and rows stored without gaps.
        std::copy(next.begin(), next.end(), &b.At(0, 0));
    }
}

// Built on the first call, which C++ makes thread-safe for a local static, and const afterwards,
// so painting threads read it without a lock.
const PainterTable& Painters() {
    static const PainterTable table = [] {
        PainterTable t;
        AddStarArt(t);
        AddUiArt(t);
        AddIconArt(t);
        AddWordArt(t);
        AddMilestoneArt(t);
        AddClockArt(t);
        AddMeiRiArt(t);
        AddWalletArt(t);
        AddPrizeArt(t);
        return t;
    }();
    return table;
}

}  // namespace desktop::art
