// The red packets on the clock: the rain button (envelopes falling through a night-blue
// tile), the tap red packet (an envelope with tap ripples) and the golden super red packet.
#include <cmath>
#include <string>

#include "desktop/ArtPainters.h"

namespace desktop::art {

using namespace paint;

namespace {

const Rgba kInk = Hex(0x2B1A4A);

// Colours are 0xRRGGBB. `rim` draws the flap's curved edge, and `seal` colours only the mark on
// the coin; the coin's own gold is fixed in Envelope.
struct EnvelopeLook {
    std::uint32_t bodyTop, bodyBottom, flapTop, flapBottom, rim, seal;
};

const EnvelopeLook kRed{0xE0302F, 0xB3121A, 0xFF7466, 0xEE3B3B, 0xFFD34D, 0xC4161C};
const EnvelopeLook kGold{0xFFD75E, 0xE09A10, 0xFFF1A8, 0xFFCB2E, 0xC4161C, 0xB86A00};

// An envelope filling `min`..`max`, its flap under a wide curve and a round seal with "¥".
void Envelope(Bitmap& b, const GlyphSource& glyphs, Vec2 min, Vec2 max, const EnvelopeLook& look, float shadow = 5) {
    const float w = max.x - min.x;
    const float h = max.y - min.y;
    Shape body = RoundRect(min, max, w * 0.13f);
    if (shadow > 0) Shadow(b, body, {0, shadow}, shadow + 3, Rgba{0, 0, 0, 0.45f});
    Fill(b, Grow(body, 2.5f), kInk);
    Fill(b, body, Linear({0, min.y}, {0, max.y}, {{0, Hex(look.bodyTop)}, {1, Hex(look.bodyBottom)}}));
    const Vec2 flapCentre{min.x + w / 2, min.y - h * 0.41f};
    // The circle's centre lies above the envelope, so only its lowest arc falls inside: -0.41h +
    // 0.83h puts the flap's tip 0.42h below the top, where the flap's gradient ends and the seal
    // is centred. Change these figures together.
    const float flapRadius = h * 0.83f;
    // Painted before the flap and 4 pixels lower, so only a dark strip under the flap's edge stays
    // visible.
    Fill(b, Intersect(body, Translate(Circle(flapCentre, flapRadius), {0, 4})), Rgba{0.35f, 0, 0, 0.4f}, 3);
    Fill(b, Intersect(body, Circle(flapCentre, flapRadius)),
         Linear({0, min.y}, {0, min.y + h * 0.42f}, {{0, Hex(look.flapTop)}, {1, Hex(look.flapBottom)}}));
    Fill(b, Intersect(Outline(Circle(flapCentre, flapRadius), 2.5f), body), Hex(look.rim));
    const Vec2 seal{min.x + w / 2, min.y + h * 0.42f};
    const float r = w * 0.2f;
    Fill(b, Circle({seal.x, seal.y + 2}, r), Rgba{0.3f, 0, 0, 0.35f}, 3);
    Fill(b, Circle(seal, r), Linear({0, seal.y - r}, {0, seal.y + r}, {{0, Hex(0xFFF0A0)}, {1, Hex(0xF2A900)}}));
    Fill(b, Outline(Circle(seal, r), 2), Hex(0xB87400));
    // The mask is empty when the font gives no glyph, and the star below then takes its place. The
    // size follows the seal: a body 104 wide has r = 20.8 and asks for 27 pixels.
    Mask mask = glyphs("¥", static_cast<int>(r * 1.3f), 0);
    if (mask.width > 0) {
        FillMask(b, mask, {seal.x - mask.width / 2.0f, seal.y - mask.height / 2.0f + 1}, Solid(Hex(look.seal)));
    } else {
        Fill(b, Star(seal, r * 0.55f, r * 0.23f, 5, 0, 1), Hex(look.seal));
    }
    Gloss(b, body, 4, 0.2f);
}

Art PaintRain(const GlyphSource& glyphs) {
    Art art{Bitmap(128, 128)};
    Bitmap& b = art.bitmap;
    GlossyBody(b, {6, 6}, {122, 122}, 26, MakeTone(0x7C8CFF, 0x4B4FD8, 0x2A2890), 6);
    // Streaks of the rain behind the envelopes.
    for (float x : {30.0f, 62.0f, 96.0f}) Fill(b, Capsule({x + 10, 18}, {x - 4, 52}, 2.5f), Rgba{1, 1, 1, 0.35f}, 1.5f);
    Bitmap small(48, 60);
    // Painted once and stamped three times. The margin around the 40 × 53 body leaves room for its
    // ink outline.
    Envelope(small, glyphs, {4, 3}, {44, 56}, kRed, 2);
    auto stamp = [&](Vec2 at, float degrees) {
        // Place the small envelope by sampling it turned about its centre.
        const float rad = degrees * 3.14159265f / 180;
        // Runs backwards, from each tile pixel to the envelope pixel that lands there, so turning
        // leaves no holes. With y pointing down, positive degrees lean the top to the right.
        const float c = std::cos(rad), s = std::sin(rad);
        for (int y = 0; y < b.Height(); ++y) {
            for (int x = 0; x < b.Width(); ++x) {
                const float dx = x + 0.5f - at.x, dy = y + 0.5f - at.y;
                const float sx = c * dx + s * dy + small.Width() / 2.0f;
                const float sy = -s * dx + c * dy + small.Height() / 2.0f;
                const int ix = static_cast<int>(sx), iy = static_cast<int>(sy);
                if (ix < 0 || iy < 0 || ix >= small.Width() || iy >= small.Height()) continue;
                const Rgba& p = small.At(ix, iy);
                // The pixel's alpha goes in as coverage beside a colour of alpha 1, so that it is
                // not applied twice.
                if (p.a > 0) b.Blend(x, y, {p.r, p.g, p.b, 1}, p.a);
            }
        }
    };
    stamp({38, 50}, -18);
    stamp({90, 44}, 14);
    // Stamped last, so it lies over the first envelope where they overlap.
    stamp({64, 88}, -4);
    return art;
}

Art PaintTap(const GlyphSource& glyphs) {
    Art art{Bitmap(128, 160)};
    Bitmap& b = art.bitmap;
    Envelope(b, glyphs, {12, 6}, {116, 152}, kRed);
    // Tap ripples over the lower right corner.
    const Vec2 at{94, 124};
    // Wider rings are fainter: alpha is about 0.73, 0.57 and 0.4 for radii 10, 20 and 30.
    for (float r : {10.0f, 20.0f, 30.0f}) Fill(b, Outline(Circle(at, r), 4), Rgba{1, 0.95f, 0.7f, 0.9f - r / 60}, 1.5f);
    Fill(b, Circle(at, 6), Hex(0xFFF3B0));
    return art;
}

Art PaintSuper(const GlyphSource& glyphs) {
    Art art{Bitmap(128, 160)};
    Bitmap& b = art.bitmap;
    // The glow fades to nothing at radius 64, exactly the bitmap's sides, so no cut edge shows
    // there.
    Fill(b, Circle({64, 84}, 64), Radial({64, 84}, 64, {{0, Hex(0xFFF3B0, 0.7f)}, {1, Hex(0xFFB300, 0)}}), 1);
    Envelope(b, glyphs, {16, 18}, {112, 154}, kGold);
    // A small crown on top.
    Shape crown = Polygon({{40, 26}, {46, 4}, {56, 18}, {64, 0}, {72, 18}, {82, 4}, {88, 26}});
    // Comes after the envelope, as the crown's base at y = 26 overlaps the envelope's top at y =
    // 18.
    Fill(b, Grow(crown, 2.5f), kInk);
    Fill(b, crown, Linear({0, 0}, {0, 26}, {{0, Hex(0xFFF3A6)}, {1, Hex(0xF0A000)}}));
    // Each jewel sits 3 pixels below its tip: the middle tip is at y = 0, the outer two at y = 4.
    for (float x : {46.0f, 64.0f, 82.0f}) Fill(b, Circle({x, x == 64 ? 3.0f : 7.0f}, 3), Hex(0xE53935));
    return art;
}

}  // namespace

// All three painters ask for a glyph, so ArtBook's ahead thread would discard their work; they are
// left to the book. They may run on several threads at once and so keep no shared state.
void AddClockArt(PainterTable& t) {
    t["ui/redpacket_rain"] = [](const GlyphSource& g) { return PaintRain(g); };
    t["ui/redpacket_tap"] = [](const GlyphSource& g) { return PaintTap(g); };
    t["ui/redpacket_super"] = [](const GlyphSource& g) { return PaintSuper(g); };
}

}  // namespace desktop::art
