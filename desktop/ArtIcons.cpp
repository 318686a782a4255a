// Icons: the four props and the video prop, the settings gear, the guide's pointing hand,
// the coin and the red envelope. Each sits on a soft shadow and has a dark outline so it
// reads on light panels and on the night sky alike.
#include <cmath>
#include <numbers>

#include "desktop/ArtPainters.h"

namespace desktop::art {

using namespace paint;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Rgba kInk = Hex(0x2B1A4A);

// A glyph from the font, centred at `c` and filled with `shader`; false without a font.
bool DrawGlyph(Bitmap& b, const GlyphSource& glyphs, const std::string& text, int px, Vec2 c, const Shader& shader,
               float opacity = 1) {
    // Asks for the plain glyph, with outline 0.
    Mask mask = glyphs(text, px, 0);
    // Returns before anything is painted, so the caller can draw a substitute in the same place.
    if (mask.width == 0) return false;
    // FillMask is given the mask's top left corner, hence the half sizes: a 40 × 30 mask centred
    // at (48, 47) starts at (28, 32).
    FillMask(b, mask, {c.x - mask.width / 2.0f, c.y - mask.height / 2.0f}, shader, opacity);
    return true;
}

// Layers go from back to front: shadow, ink, handle, head, band, highlight. The ink is the joint
// silhouette grown by 3.5, so no dark line runs between handle and head.
Art PaintHammer() {
    Art art{Bitmap(128, 128)};
    Bitmap& b = art.bitmap;
    Shape handle = Capsule({40, 100}, {76, 52}, 8);
    // (82, 34) is the middle of the head, so it turns in place. The band and the highlight use the
    // same pivot and angle; change them together or they slide off the head.
    Shape head = Rotate(RoundRect({52, 18}, {112, 50}, 8), {82, 34}, 37);
    // The band overhangs the head by 2 pixels on both long sides. It is not part of the silhouette
    // below, but the 3.5 pixels of ink still reach past it.
    Shape band = Rotate(RoundRect({76, 16}, {88, 52}, 2), {82, 34}, 37);
    Shape all = Union(handle, head);
    Shadow(b, all, {0, 4}, 6, Rgba{0, 0, 0, 0.4f});
    Fill(b, Grow(all, 3.5f), kInk);
    Fill(b, handle, Linear({30, 60}, {60, 90}, {{0, Hex(0xE0A060)}, {1, Hex(0x9A5A22)}}));
    Fill(b, Capsule({44, 94}, {72, 57}, 2.5f), Rgba{1, 1, 1, 0.35f}, 1.5f);
    Fill(b, head, Linear({70, 10}, {95, 60}, {{0, Hex(0xF2F5FA)}, {0.5f, Hex(0xA9B3C4)}, {1, Hex(0x6B768A)}}));
    Fill(b, band, Hex(0xFFC93C));
    Fill(b, Rotate(RoundRect({56, 22}, {108, 28}, 3), {82, 34}, 37), Rgba{1, 1, 1, 0.6f}, 1.5f);
    return art;
}

// Ball and cap share one shadow and one ink outline; the fuse and the spark are laid on top
// without ink.
Art PaintBomb() {
    Art art{Bitmap(128, 128)};
    Bitmap& b = art.bitmap;
    Vec2 c{58, 74};
    Shape ball = Circle(c, 40);
    Shape cap = Rotate(RoundRect({76, 26}, {98, 42}, 4), {87, 34}, 40);
    Shadow(b, Union(ball, cap), {0, 4}, 6, Rgba{0, 0, 0, 0.4f});
    Fill(b, Grow(Union(ball, cap), 3), kInk);
    // The gradient's centre lies up and left of the ball's, which puts the light on that side and
    // the darkest tone at the lower right.
    Fill(b, ball, Radial({c.x - 14, c.y - 16}, 60, {{0, Hex(0x7A7F95)}, {0.45f, Hex(0x353A4D)}, {1, Hex(0x12131C)}}));
    Fill(b, cap, Linear({80, 26}, {96, 44}, {{0, Hex(0xB8C0D0)}, {1, Hex(0x5A6275)}}));
    Fill(b, Rotate(Ellipse({c.x - 16, c.y - 18}, {12, 7}), {c.x - 16, c.y - 18}, -35), Rgba{1, 1, 1, 0.7f}, 2);
    // Fuse and spark.
    Fill(b, Arc({108, 34}, 14, 4.5f, 150, 250), Hex(0xC98A4A));
    // Sits at the upper end of the fuse: the arc round (108, 34) with radius 14 ends at 250
    // degrees, near (103, 21). Move the two together.
    Vec2 spark{104, 18};
    // The glow reaches zero opacity at the circle's own radius, so no edge shows.
    Fill(b, Circle(spark, 14), Radial(spark, 14, {{0, Hex(0xFFF3B0, 0.95f)}, {1, Hex(0xFF9800, 0)}}), 1);
    Fill(b, Star(spark, 12, 4, 6, 0, 0.5f), Hex(0xFFD54F));
    Fill(b, Star(spark, 6, 2, 6, 30, 0.3f), Hex(0xFFFFFF));
    return art;
}

Art PaintColour() {
    Art art{Bitmap(128, 128)};
    Bitmap& b = art.bitmap;
    // A painter's palette with five paint dots and a brush across it.
    Shape palette = Subtract(Ellipse({62, 68}, {52, 44}), Circle({40, 88}, 10));
    Shadow(b, palette, {0, 4}, 6, Rgba{0, 0, 0, 0.4f});
    // Growing the palette also narrows its thumb hole, from radius 10 to 6.5, which gives the hole
    // a dark rim too.
    Fill(b, Grow(palette, 3.5f), kInk);
    Fill(b, palette, Linear({0, 24}, {0, 112}, {{0, Hex(0xFFE7B8)}, {1, Hex(0xE0AE62)}}));
    Gloss(b, palette, 4, 0.35f);
    // Colours and positions are paired by index, and the loop below has the count 5 written out; a
    // new dot needs a change in three places.
    const std::uint32_t dots[] = {0xF2383A, 0xFFD23A, 0x32C75C, 0xFF69B0, 0x8A55F0};
    const Vec2 at[] = {{34, 58}, {52, 40}, {76, 38}, {96, 54}, {94, 80}};
    for (int i = 0; i < 5; ++i) {
        Fill(b, Circle({at[i].x, at[i].y + 1.5f}, 9), Rgba{0, 0, 0, 0.25f}, 2);
        Fill(b, Circle(at[i], 9), Hex(dots[i]));
        Fill(b, Circle({at[i].x - 3, at[i].y - 3}, 3), Rgba{1, 1, 1, 0.7f}, 1.5f);
    }
    // The brush gets an ink outline of its own, painted over the finished palette, so that it
    // stands out from the palette and its dots.
    Shape brush = Capsule({66, 108}, {112, 62}, 5);
    // Turned by -45 degrees to follow the handle, which climbs from (66, 108) to (112, 62).
    Shape tip = Rotate(Ellipse({62, 112}, {12, 6}), {62, 112}, -45);
    Fill(b, Grow(Union(brush, tip), 3), kInk);
    Fill(b, brush, Linear({60, 60}, {110, 110}, {{0, Hex(0x7A4BD6)}, {1, Hex(0x3F228F)}}));
    // The metal sleeve lies on the handle's axis (x + y = 174 for both) and is one pixel thicker
    // in radius than the handle.
    Fill(b, Capsule({86, 88}, {92, 82}, 6), Hex(0xD7DCE6));
    Fill(b, tip, Hex(0xF2383A));
    return art;
}

// Angles run clockwise from the right, as y points down. The arcs leave gaps of 40 degrees at the
// right and left, and the arrowheads at -20 and 160 reach into them.
Art PaintReset() {
    Art art{Bitmap(128, 128)};
    Bitmap& b = art.bitmap;
    Vec2 c{64, 64};
    // Two arrows chasing each other round a circle.
    Shape arcs = Union(Arc(c, 36, 13, -160, -20), Arc(c, 36, 13, 20, 160));
    // Builds an arrowhead on the ring's centre line at the given angle. Its tip lies 20 pixels
    // ahead along the tangent; its base is 17 to either side and 2 pixels back, so it overlaps the
    // arc without a seam. For -20 degrees the base is near (98, 52) and the tip near (105, 70).
    auto head = [&](float degrees) {
        float a = degrees * kPi / 180;
        Vec2 p{c.x + 36 * std::cos(a), c.y + 36 * std::sin(a)};
        Vec2 t{-std::sin(a), std::cos(a)};  // clockwise tangent
        Vec2 n{std::cos(a), std::sin(a)};
        return Polygon({p + n * 17 + t * -2, p + t * 20, p - n * 17 + t * -2});
    };
    Shape arrows = Union(arcs, Union(head(-20), head(160)));
    Shadow(b, arrows, {0, 4}, 6, Rgba{0, 0, 0, 0.4f});
    Fill(b, Grow(arrows, 3.5f), kInk);
    Fill(b, arrows, Linear({0, 20}, {0, 108}, {{0, Hex(0x8CF0FF)}, {1, Hex(0x1E88E5)}}));
    Fill(b, Arc(c, 40, 3, -150, -40), Rgba{1, 1, 1, 0.55f}, 1.5f);
    return art;
}

// GlossyBody brings its own shadow and lip, so this icon adds neither a shadow nor an ink outline
// to the tile.
Art PaintVideo() {
    Art art{Bitmap(128, 128)};
    Bitmap& b = art.bitmap;
    GlossyBody(b, {10, 10}, {118, 116}, 26, MakeTone(0xFFB36B, 0xFF6A2B, 0xB83A0A), 7);
    // Growing the triangle by 4 softens its corners; the copy 3 pixels lower, painted first,
    // serves as its shadow.
    Shape play = Grow(Polygon({{50, 38}, {86, 60}, {50, 82}}), 4);
    Fill(b, Translate(play, {0, 3}), Rgba{0.5f, 0.15f, 0, 0.45f}, 2.5f);
    Fill(b, play, Hex(0xFFFFFF));
    return art;
}

Art PaintGear() {
    Art art{Bitmap(112, 112)};
    Bitmap& b = art.bitmap;
    Vec2 c{56, 54};
    Shape gear = Circle(c, 30);
    // The teeth stand 45 degrees apart. They start 20 pixels from the centre, well inside the disc
    // of radius 30, so they join it without gaps, and end at 44.
    for (int i = 0; i < 8; ++i) gear = Union(gear, Rotate(RoundRect({c.x - 8, c.y - 44}, {c.x + 8, c.y - 20}, 4), c, i * 45.0f));
    // The hole is cut from the shape itself, so whatever lies behind the sprite shows through it.
    gear = Subtract(gear, Circle(c, 12));
    Shadow(b, gear, {0, 4}, 6, Rgba{0, 0, 0, 0.4f});
    Fill(b, Grow(gear, 3.5f), kInk);
    Fill(b, gear, Linear({0, 10}, {0, 100}, {{0, Hex(0xFFFFFF)}, {1, Hex(0xB8BFD6)}}));
    Fill(b, Outline(Circle(c, 22), 3), Hex(0x8E97B5, 0.7f));
    return art;
}

Art PaintHand() {
    Art art{Bitmap(136, 152)};
    Bitmap& b = art.bitmap;
    // The index finger points up; three fingers curl over the palm, the thumb rests on the left.
    Shape finger = Capsule({52, 17}, {52, 72}, 12);
    Shape palm = RoundRect({38, 58}, {104, 118}, 22);
    // Three stacked capsules whose rounded right ends reach past or up to the palm's edge as
    // knuckles.
    Shape curled = Union(Capsule({66, 70}, {94, 70}, 9.5f), Union(Capsule({66, 87}, {96, 87}, 9.5f), Capsule({66, 103}, {92, 103}, 9)));
    Shape thumb = Capsule({28, 82}, {46, 100}, 10);
    Shape hand = Union(Union(finger, palm), Union(curled, thumb));
    Shape cuff = RoundRect({42, 112}, {108, 138}, 7);
    Shadow(b, Union(hand, cuff), {4, 5}, 8, Rgba{0, 0, 0, 0.4f});
    Fill(b, Grow(Union(hand, cuff), 4), kInk);
    Fill(b, hand, Linear({0, 10}, {0, 120}, {{0, Hex(0xFFFFFF)}, {1, Hex(0xFFD6B8)}}));
    // Creases between the curled fingers and along the thumb.
    Rgba crease = Hex(0xD99A78);
    // The creases lie midway between the finger axes: 70 and 87 give 78.5, 87 and 103 give 95.
    // They must follow if the fingers move.
    for (float y : {78.5f, 95.0f}) Fill(b, Capsule({70, y}, {94, y}, 1.3f), crease);
    Fill(b, Capsule({62, 64}, {62, 110}, 1.3f), crease, 1, 0.7f);
    Fill(b, Capsule({40, 96}, {48, 104}, 1.3f), crease);
    // Painted after the hand, because the palm runs down to 118 and the cuff starts at 112; the
    // cuff hides the palm's lower edge.
    Fill(b, cuff, Linear({0, 112}, {0, 138}, {{0, Hex(0x7AB2FF)}, {1, Hex(0x2F5FD0)}}));
    Fill(b, RoundRect({46, 115}, {104, 119}, 2), Rgba{1, 1, 1, 0.35f});
    Fill(b, Capsule({48, 24}, {48, 52}, 3), Rgba{1, 1, 1, 0.85f}, 1.5f);
    return art;
}

Art PaintCoin(const GlyphSource& glyphs) {
    Art art{Bitmap(96, 96)};
    Bitmap& b = art.bitmap;
    Vec2 c{48, 46};
    Shadow(b, Circle(c, 42), {0, 3}, 6, Rgba{0, 0, 0, 0.4f});
    // The darker disc of radius 42 stays visible as a rim around the lighter one of 35, in place
    // of an ink outline.
    Fill(b, Circle(c, 42), Linear({0, 4}, {0, 88}, {{0, Hex(0xFFD75E)}, {1, Hex(0xC97A00)}}));
    Fill(b, Circle(c, 35), Linear({0, 11}, {0, 81}, {{0, Hex(0xFFF3A6)}, {0.6f, Hex(0xFFCB2E)}, {1, Hex(0xF0A000)}}));
    Fill(b, Outline(Circle(c, 30), 2.5f), Hex(0xD98C00, 0.8f));
    Shader ink = Solid(Hex(0xB86A00));
    // Without a font a five-pointed star in the same ink takes the place of the sign.
    if (!DrawGlyph(b, glyphs, "¥", 44, {c.x, c.y + 1}, ink)) Fill(b, Star(c, 20, 8.5f, 5, 0, 2), ink);
    Gloss(b, Circle(c, 40), 3, 0.4f);
    return art;
}

Art PaintRedPacket(const GlyphSource& glyphs) {
    Art art{Bitmap(128, 160)};
    Bitmap& b = art.bitmap;
    Shape body = RoundRect({12, 6}, {116, 152}, 16);
    Shadow(b, body, {0, 5}, 8, Rgba{0, 0, 0, 0.45f});
    Fill(b, body, Linear({0, 6}, {0, 152}, {{0, Hex(0xE0302F)}, {1, Hex(0xB3121A)}}));
    // The flap: the top of the envelope under a wide curve.
    Shape flap = Intersect(body, Circle({64, -54}, 122));
    // The same curve 5 pixels lower, painted before the flap: what remains visible is a soft
    // shadow below its edge.
    Fill(b, Intersect(body, Translate(Circle({64, -54}, 122), {0, 5})), Rgba{0.35f, 0, 0, 0.45f}, 4);
    Fill(b, flap, Linear({0, 6}, {0, 68}, {{0, Hex(0xFF7466)}, {1, Hex(0xEE3B3B)}}));
    // Clipped to the body, as the full circle extends beyond the envelope.
    Fill(b, Intersect(Outline(Circle({64, -54}, 122), 2.5f), body), Hex(0xFFD34D));
    Vec2 c{64, 68};
    Fill(b, Circle({c.x, c.y + 2}, 22), Rgba{0.3f, 0, 0, 0.4f}, 3);
    Fill(b, Circle(c, 22), Linear({0, 46}, {0, 90}, {{0, Hex(0xFFF0A0)}, {1, Hex(0xF2A900)}}));
    Fill(b, Outline(Circle(c, 22), 2), Hex(0xB87400));
    if (!DrawGlyph(b, glyphs, "¥", 28, {c.x, c.y + 1}, Solid(Hex(0xC4161C)))) Fill(b, Star(c, 12, 5, 5, 0, 1), Hex(0xC4161C));
    Gloss(b, body, 4, 0.2f);
    return art;
}

}  // namespace

// Registers functions, not pictures: nothing is painted until an entry is called. A name that is
// already in the table is replaced. The coin and the red packet pass the glyph source on; the
// others ignore it.
void AddIconArt(PainterTable& t) {
    t["icon/hammer"] = [](auto&) { return PaintHammer(); };
    t["icon/bomb"] = [](auto&) { return PaintBomb(); };
    t["icon/color"] = [](auto&) { return PaintColour(); };
    t["icon/reset"] = [](auto&) { return PaintReset(); };
    t["icon/video"] = [](auto&) { return PaintVideo(); };
    t["ui/setting"] = [](auto&) { return PaintGear(); };
    t["ui/hand"] = [](auto&) { return PaintHand(); };
    t["ui/coin"] = [](const GlyphSource& g) { return PaintCoin(g); };
    t["ui/redpacket"] = [](const GlyphSource& g) { return PaintRedPacket(g); };
}

}  // namespace desktop::art
