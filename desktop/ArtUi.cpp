// Interface art: the night-sky background, panels, buttons, bars, badges, toggles, banners,
// the toast pill and the glows behind praise words. Stretchable pieces carry nine-slice
// borders so their corners keep their shape at any size.
#include <cmath>
#include <numbers>

#include "desktop/ArtPainters.h"

namespace desktop::art {

using namespace paint;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Layers go from back to front, and each Fill blends over what is already there: the opaque
// gradient first, then the nebulae, the stars and twinkles, and last a glow over rows 760 to 960
// that starts at alpha 0, so it shows no seam at its top edge.
Art PaintBackground() {
    // Half the design resolution: gradients and soft sparkles scale up without loss.
    Art art{Bitmap(540, 960)};
    Bitmap& b = art.bitmap;
    // The gradients run straight down: painted a row at a time.
    FillRows(b, 0, 960,
             Linear({0, 0}, {0, 960}, {{0, Hex(0x120B3A)}, {0.45f, Hex(0x2A1A63)}, {0.8f, Hex(0x3B2377)}, {1, Hex(0x1A3A6B)}}));
    // Soft nebulae.
    Fill(b, Circle({120, 260}, 260), Radial({120, 260}, 260, {{0, Hex(0xB05BFF, 0.22f)}, {1, Hex(0xB05BFF, 0)}}), 1);
    Fill(b, Circle({470, 620}, 300), Radial({470, 620}, 300, {{0, Hex(0xFF6FB5, 0.16f)}, {1, Hex(0xFF6FB5, 0)}}), 1);
    // This centre lies 20 rows below the bitmap, so just the upper part of the disc shows, from
    // about row 640 down. As with the other two nebulae, the gradient reaches alpha 0 at the
    // circle's own radius, which keeps a rim from showing.
    Fill(b, Circle({270, 980}, 340), Radial({270, 980}, 340, {{0, Hex(0x38D6FF, 0.2f)}, {1, Hex(0x38D6FF, 0)}}), 1);
    // Dust of small stars, then a few twinkles with cross glints.
    Lcg rng{20240611u};
    // The fixed seed gives the same sky each time it is painted. Both loops draw from one
    // generator, so changing this count, or adding a draw inside the loop, also moves the twinkles
    // that follow.
    for (int i = 0; i < 170; ++i) {
        // Braced initialisers are evaluated left to right, so x always takes its number before y.
        // Passing the two draws as arguments of an ordinary function call would lose that order.
        Vec2 p{rng.Range(0, 540), rng.Range(0, 960)};
        float r = rng.Range(0.5f, 1.7f);
        Fill(b, Circle(p, r), Rgba{1, 1, 1, rng.Range(0.25f, 0.85f)}, 1.2f);
    }
    for (int i = 0; i < 14; ++i) {
        // The 20-pixel margin keeps the halos whole: the largest r is 11, its halo reaches 11 *
        // 1.6 = 17.6 pixels, and so the bitmap's edge never cuts one.
        Vec2 p{rng.Range(20, 520), rng.Range(20, 940)};
        float r = rng.Range(5, 11);
        Fill(b, Circle(p, r * 1.6f), Radial(p, r * 1.6f, {{0, Rgba{1, 1, 1, 0.35f}}, {1, Rgba{1, 1, 1, 0}}}), 1);
        Fill(b, Star(p, r, r * 0.18f, 4, 0, 0.3f), Rgba{1, 0.97f, 0.88f, 0.9f}, 1.2f);
    }
    // A faint horizon glow at the bottom.
    FillRows(b, 760, 960, Linear({0, 760}, {0, 960}, {{0, Rgba{0.4f, 0.8f, 1, 0}}, {1, Rgba{0.4f, 0.8f, 1, 0.18f}}}));
    return art;
}

// The frame is made by overpainting: the whole body is filled orange, then a copy 5 pixels smaller
// (13 to 243 across, 13 to 303 down) covers all but the rim. The header is clipped to that smaller
// shape, so it follows its rounded upper corners.
Art PaintPanel() {
    Art art{Bitmap(256, 320)};
    Bitmap& b = art.bitmap;
    Vec2 min{8, 8}, max{248, 308};
    Shape body = RoundRect(min, max, 40);
    Shadow(b, body, {0, 5}, 10, Rgba{0, 0, 0, 0.4f});
    Fill(b, body, Hex(0xE58A3A));
    Shape inner = Grow(body, -5);
    Fill(b, inner, Linear({0, 8}, {0, 308}, {{0, Hex(0xFFFBF2)}, {1, Hex(0xFFEBCB)}}));
    // Header band.
    Shape header = Intersect(inner, RoundRect({0, 0}, {256, 104}, 0));
    Fill(b, header, Linear({0, 13}, {0, 104}, {{0, Hex(0xFFB25B)}, {1, Hex(0xFF6A3D)}}));
    Gloss(b, header, 2, 0.45f);
    // This line straddles the header's lower edge at 104 and covers the join; the strip after it
    // fades out by row 112. Both can be plain rectangles from 13 to 243 because the inner shape's
    // sides are already straight at this height.
    Fill(b, RoundRect({13, 102}, {243, 106}, 0), Hex(0xD9542B, 0.9f));
    Fill(b, RoundRect({13, 106}, {243, 112}, 0), Linear({0, 106}, {0, 112}, {{0, Rgba{0.6f, 0.3f, 0.1f, 0.25f}}, {1, Rgba{0.6f, 0.3f, 0.1f, 0}}}));
    // The side borders reach past the corners, which end at 8 + 40 = 48. The top border is much
    // larger because it must hold the header, the line and its fade, down to row 112; otherwise
    // they would stretch with the panel. The lower border starts at 320 - 52 = 268, just where the
    // bottom corners begin.
    art.left = art.right = 52;
    art.top = 124;
    art.bottom = 52;
    return art;
}

Art PaintDarkPanel() {
    Art art{Bitmap(192, 192)};
    Bitmap& b = art.bitmap;
    Shape body = RoundRect({6, 6}, {186, 186}, 34);
    Shadow(b, body, {0, 4}, 10, Rgba{0, 0, 0, 0.45f});
    Fill(b, body, Linear({0, 6}, {0, 186}, {{0, Hex(0x2C2060, 0.94f)}, {1, Hex(0x171036, 0.94f)}}));
    // The outline is set in by half its width, 1.5 of 3, so a stroke centred on that edge stays
    // within the body. The bars and the toast pair Grow and Outline in the same way.
    Fill(b, Outline(Grow(body, -1.5f), 3), Linear({0, 6}, {0, 186}, {{0, Hex(0xA08CFF, 0.9f)}, {1, Hex(0x5A47B8, 0.7f)}}));
    Gloss(b, body, 5, 0.12f);
    art.left = art.right = art.top = art.bottom = 48;
    return art;
}

// The centre sits 2 pixels above the bitmap's middle, which leaves 12 rows under the disc for the
// lowered shadow and 8 above it.
Art PaintClose() {
    Art art{Bitmap(96, 96)};
    Bitmap& b = art.bitmap;
    Vec2 c{48, 46};
    Shadow(b, Circle(c, 38), {0, 3}, 6, Rgba{0, 0, 0, 0.4f});
    Fill(b, Circle(c, 38), Hex(0xFFFFFF));
    // Gradient points are bitmap coordinates, not relative to the shape: 13 and 79 are the centre
    // 46 minus and plus the radius 33. Moving or resizing the disc means working them out again,
    // and the same holds for the other discs and stars here.
    Fill(b, Circle(c, 33), Linear({0, 13}, {0, 79}, {{0, Hex(0xFF8A80)}, {1, Hex(0xE0282E)}}));
    Gloss(b, Circle(c, 33), 3, 0.4f);
    Shape cross = Union(Capsule({c.x - 13, c.y - 13}, {c.x + 13, c.y + 13}, 5), Capsule({c.x - 13, c.y + 13}, {c.x + 13, c.y - 13}, 5));
    Fill(b, Translate(cross, {0, 2}), Hex(0x8E1014, 0.5f), 2);
    Fill(b, cross, Hex(0xFFFFFF));
    return art;
}

Art PaintBadge() {
    Art art{Bitmap(48, 48)};
    Bitmap& b = art.bitmap;
    Vec2 c{24, 24};
    Shadow(b, Circle(c, 20), {0, 2}, 4, Rgba{0, 0, 0, 0.35f});
    Fill(b, Circle(c, 21), Hex(0xFFFFFF));
    Fill(b, Circle(c, 18), Linear({0, 6}, {0, 42}, {{0, Hex(0xFF6E6E)}, {1, Hex(0xD81B25)}}));
    Gloss(b, Circle(c, 18), 2, 0.45f);
    return art;
}

Art PaintVideoBadge() {
    Art art{Bitmap(56, 56)};
    Bitmap& b = art.bitmap;
    Vec2 c{28, 28};
    Shadow(b, Circle(c, 24), {0, 2}, 4, Rgba{0, 0, 0, 0.35f});
    Fill(b, Circle(c, 25), Hex(0xFFFFFF));
    Fill(b, Circle(c, 22), Linear({0, 6}, {0, 50}, {{0, Hex(0xFFC14D)}, {1, Hex(0xFF7A00)}}));
    Gloss(b, Circle(c, 22), 2, 0.4f);
    // The corner offsets -6, -6 and +11 average about -0.3, so the triangle's centre of mass lies
    // almost on the disc's centre. Centring its bounding box instead would make it look shifted to
    // the left.
    Shape play = Grow(Polygon({{c.x - 6, c.y - 10}, {c.x + 11, c.y}, {c.x - 6, c.y + 10}}), 1.5f);
    Fill(b, play, Hex(0xFFFFFF));
    return art;
}

// The radius 22 is half the bar's height of 44, which makes the ends full half circles. They
// finish at 2 + 22 = 24, exactly the side border, so stretching in width leaves them round.
Art PaintBarBackground() {
    Art art{Bitmap(256, 48)};
    Bitmap& b = art.bitmap;
    Shape bar = RoundRect({2, 2}, {254, 46}, 22);
    Fill(b, bar, Hex(0x1C1340, 0.92f));
    Fill(b, Intersect(Grow(bar, -2), RoundRect({0, 0}, {256, 16}, 0)), Rgba{0, 0, 0, 0.35f}, 2);
    Fill(b, Outline(Grow(bar, -1), 2), Linear({0, 2}, {0, 46}, {{0, Hex(0x6B58C9, 0.6f)}, {1, Hex(0xB9A9FF, 0.8f)}}));
    art.left = art.right = 24;
    art.top = art.bottom = 20;
    return art;
}

// Same bitmap size and borders as the bar background, but inset by 5 instead of 2, so when both
// are drawn at one size a 3-pixel edge of the background stays visible around the fill. Change the
// two together.
Art PaintBarFill() {
    Art art{Bitmap(256, 48)};
    Bitmap& b = art.bitmap;
    Shape bar = RoundRect({5, 5}, {251, 43}, 19);
    Fill(b, bar, Linear({0, 5}, {0, 43}, {{0, Hex(0xFFF08A)}, {0.5f, Hex(0xFFC22E)}, {1, Hex(0xFF8A00)}}));
    // Faint diagonal stripes.
    for (int x = -40; x < 280; x += 28) {
        // Each stripe is 12 wide and leans 18 to the right on its way up from row 43 to row 5. At
        // x = -12 the foot spans -12 to 0 and the top 6 to 18, so the loop has to start left of
        // the bitmap to stripe the left end too. Intersect trims what passes the rounded ends.
        Shape stripe = Polygon({{float(x), 43}, {float(x + 12), 43}, {float(x + 30), 5}, {float(x + 18), 5}});
        Fill(b, Intersect(bar, stripe), Rgba{1, 1, 1, 0.16f});
    }
    Fill(b, RoundRect({14, 10}, {242, 19}, 5), Rgba{1, 1, 1, 0.5f}, 1.5f);
    art.left = art.right = 24;
    art.top = art.bottom = 20;
    return art;
}

Art PaintBarMark() {
    Art art{Bitmap(56, 56)};
    Bitmap& b = art.bitmap;
    Vec2 c{28, 29};
    Shape star = Star(c, 24, 10.5f, 5, 0, 2);
    Shadow(b, star, {0, 2}, 4, Rgba{0, 0, 0, 0.4f});
    // The grown star is painted first and the real one over it, which leaves a brown edge 2.5
    // pixels wide.
    Fill(b, Grow(star, 2.5f), Hex(0x8A4B00));
    Fill(b, star, Linear({0, 5}, {0, 53}, {{0, Hex(0xFFF5A0)}, {1, Hex(0xFFB000)}}));
    Fill(b, Ellipse({c.x - 5, c.y - 6}, {5, 3}), Rgba{1, 1, 1, 0.7f}, 1.5f);
    return art;
}

Art PaintToast() {
    Art art{Bitmap(256, 96)};
    Bitmap& b = art.bitmap;
    Shape pill = RoundRect({4, 4}, {252, 92}, 44);
    Fill(b, pill, Rgba{0.05f, 0.03f, 0.12f, 0.78f});
    Fill(b, Outline(Grow(pill, -1), 2), Rgba{1, 1, 1, 0.14f});
    art.left = art.right = 48;
    art.top = art.bottom = 44;
    return art;
}

// Painting order makes the depth: tails, then the dark folds, then the band over their inner ends.
// The right half mirrors the left by x to 512 - x, for example 96 to 416 and 70 to 442, so an edit
// on one side needs its twin on the other.
Art PaintBanner() {
    Art art{Bitmap(512, 168)};
    Bitmap& b = art.bitmap;
    Rgba red = Hex(0xF0383B), dark = Hex(0xA3141C), gold = Hex(0xFFD34D);
    // Tails behind the band, with their folds.
    Shape leftTail = Polygon({{4, 58}, {96, 58}, {96, 148}, {4, 148}, {30, 103}});
    Shape rightTail = Polygon({{508, 58}, {416, 58}, {416, 148}, {508, 148}, {482, 103}});
    Shadow(b, Union(leftTail, rightTail), {0, 4}, 6, Rgba{0, 0, 0, 0.35f});
    Fill(b, leftTail, Linear({0, 58}, {0, 148}, {{0, Hex(0xD32A2F)}, {1, dark}}));
    Fill(b, rightTail, Linear({0, 58}, {0, 148}, {{0, Hex(0xD32A2F)}, {1, dark}}));
    // The fold fills the corner between the band and the tail's lower edge at 148. It starts at
    // row 120, two rows above the band's lower edge, so the band overlaps it and no gap opens.
    Fill(b, Polygon({{70, 120}, {96, 120}, {96, 148}}), Hex(0x6E0A10));
    Fill(b, Polygon({{442, 120}, {416, 120}, {416, 148}}), Hex(0x6E0A10));
    Shape band = RoundRect({70, 22}, {442, 122}, 10);
    Shadow(b, band, {0, 4}, 8, Rgba{0, 0, 0, 0.35f});
    Fill(b, band, Linear({0, 22}, {0, 122}, {{0, Hex(0xFF6A5E)}, {0.5f, red}, {1, Hex(0xC81E26)}}));
    Fill(b, RoundRect({70, 30}, {442, 35}, 0), gold);
    Fill(b, RoundRect({70, 109}, {442, 114}, 0), gold);
    Gloss(b, band, 10, 0.3f);
    // The tails and folds end at x = 96 and lie wholly inside the fixed ends; the 512 - 2 * 112 =
    // 288 columns between them take the stretch.
    art.left = art.right = 112;
    return art;
}

Art PaintLevelBanner() {
    Art art{Bitmap(512, 144)};
    Bitmap& b = art.bitmap;
    Shape plate = RoundRect({14, 14}, {498, 128}, 56);
    Shadow(b, plate, {0, 5}, 10, Rgba{0, 0, 0, 0.45f});
    Fill(b, plate, Linear({0, 14}, {0, 128}, {{0, Hex(0xFFE27A)}, {1, Hex(0xE09200)}}));
    Shape inner = Grow(plate, -7);
    Fill(b, inner, Linear({0, 21}, {0, 121}, {{0, Hex(0x8F6BFF)}, {0.6f, Hex(0x5B3BE0)}, {1, Hex(0x3A22A8)}}));
    Gloss(b, inner, 3, 0.35f);
    // The two centres mirror each other, since 512 - 58 = 454, and row 71 is the middle of the
    // plate. The left star reaches x = 82, inside the side border of 100, so stretching the banner
    // does not distort the stars.
    for (float x : {58.0f, 454.0f}) {
        Shape star = Star({x, 71}, 24, 10, 5, 0, 2);
        Fill(b, Translate(star, {0, 2}), Rgba{0, 0, 0, 0.35f}, 2);
        Fill(b, star, Linear({0, 47}, {0, 95}, {{0, Hex(0xFFF5A0)}, {1, Hex(0xFFB000)}}));
    }
    art.left = art.right = 100;
    return art;
}

Art PaintGlow() {
    Art art{Bitmap(128, 128)};
    // Radius 63 leaves a clear pixel around the disc, and the last stop has alpha 0, so the glow
    // fades out before the bitmap's edge.
    Fill(art.bitmap, Circle({64, 64}, 63),
         Radial({64, 64}, 63, {{0, Rgba{1, 1, 1, 1}}, {0.3f, Rgba{1, 1, 1, 0.55f}}, {0.65f, Rgba{1, 1, 1, 0.15f}}, {1, Rgba{1, 1, 1, 0}}}));
    art.round = true;
    return art;
}

Art PaintPraiseBackground() {
    Art art{Bitmap(512, 512)};
    Bitmap& b = art.bitmap;
    Vec2 c{256, 256};
    // Sunburst rays fading outwards.
    for (int i = 0; i < 16; ++i) {
        float a0 = (i * 2) * kPi / 32, a1 = (i * 2 + 1) * kPi / 32;
        Shape ray = Polygon({c, {c.x + 260 * std::cos(a0), c.y + 260 * std::sin(a0)}, {c.x + 260 * std::cos(a1), c.y + 260 * std::sin(a1)}});
        Fill(b, ray, Radial(c, 250, {{0, Hex(0xFFF0A0, 0.95f)}, {0.55f, Hex(0xFFC040, 0.55f)}, {1, Hex(0xFF8A00, 0)}}));
    }
    Fill(b, Circle(c, 190), Radial(c, 190, {{0, Hex(0xFFFFFF, 1)}, {0.45f, Hex(0xFFF2B0, 0.7f)}, {1, Hex(0xFFD060, 0)}}), 1);
    Lcg rng{77u};
    for (int i = 0; i < 10; ++i) {
        // A sparkle is placed by angle and distance from the centre. The farthest centre is 220
        // away and the largest star has radius 16, so 236 stays within the 256 pixels to the edge.
        float a = rng.Range(0, 2 * kPi), r = rng.Range(110, 220);
        Vec2 p{c.x + r * std::cos(a), c.y + r * std::sin(a)};
        float s = rng.Range(8, 16);
        Fill(b, Star(p, s, s * 0.3f, 4, 0, 0.5f), Rgba{1, 1, 0.9f, 0.9f});
    }
    return art;
}

Art PaintToggle(bool on) {
    Art art{Bitmap(128, 68)};
    Bitmap& b = art.bitmap;
    Shape track = RoundRect({4, 4}, {124, 62}, 29);
    Rgba top = on ? Hex(0x7BE58A) : Hex(0xC9CCD6), bottom = on ? Hex(0x1FAE4B) : Hex(0x8C91A0);
    Shadow(b, track, {0, 2}, 4, Rgba{0, 0, 0, 0.3f});
    // The colour named `bottom` is placed at the upper edge and `top` at the lower one. Dark above
    // light, together with the shade along the upper edge, makes the track read as a groove under
    // the raised knob.
    Fill(b, track, Linear({0, 4}, {0, 62}, {{0, bottom}, {1, top}}));
    Fill(b, Intersect(Grow(track, -1), RoundRect({0, 0}, {128, 18}, 0)), Rgba{0, 0, 0, 0.15f}, 2);
    // The knob rests at the centre of a rounded track end: 4 + 29 = 33 when off, 124 - 29 = 95
    // when on. With radius 24 it leaves 5 pixels of track around it.
    Vec2 knob{on ? 95.0f : 33.0f, 33};
    Shadow(b, Circle(knob, 24), {0, 3}, 5, Rgba{0, 0, 0, 0.35f});
    Fill(b, Circle(knob, 24), Linear({0, 9}, {0, 57}, {{0, Hex(0xFFFFFF)}, {1, Hex(0xE3E6EE)}}));
    Fill(b, Outline(Circle(knob, 24), 1.5f), Rgba{0, 0, 0, 0.12f});
    return art;
}

Art PaintPlain() {
    Art art{Bitmap(4, 4)};
    // The rectangle overshoots the 4 by 4 bitmap by a pixel on each side, which keeps softened
    // edges outside it and the pixels fully white.
    Fill(art.bitmap, RoundRect({-1, -1}, {5, 5}, 0), Rgba{1, 1, 1, 1});
    return art;
}

Art PaintRounded() {
    Art art{Bitmap(64, 64)};
    Fill(art.bitmap, RoundRect({0, 0}, {64, 64}, 24), Rgba{1, 1, 1, 1});
    art.left = art.right = art.top = art.bottom = 24;
    return art;
}

}  // namespace

// Defined outside the unnamed namespace because the wallet's art calls it as well, so a change of
// shape or borders here also changes the withdraw button.
Art PaintButton(const Tone& tone) {
    Art art{Bitmap(256, 120)};
    GlossyBody(art.bitmap, {10, 8}, {246, 106}, 46, tone, 10);
    art.left = art.right = 60;
    art.top = 44;
    art.bottom = 56;
    return art;
}

// This only stores painters under their names; a picture is painted when its entry is called. The
// entries share one signature with the praise words, which need the glyph source, and the ones
// here ignore that argument.
void AddUiArt(PainterTable& t) {
    t["ui/bg"] = [](auto&) { return PaintBackground(); };
    t["ui/panel"] = [](auto&) { return PaintPanel(); };
    t["ui/panel_dark"] = [](auto&) { return PaintDarkPanel(); };
    t["ui/button_red"] = [](auto&) { return PaintButton(MakeTone(0xFF8A7A, 0xF2453C, 0xA8141C)); };
    t["ui/button_yellow"] = [](auto&) { return PaintButton(MakeTone(0xFFF08A, 0xFFC21F, 0xC27400)); };
    // The wallet's withdraw button repeats this green and the gray below as its own literals, so
    // recolouring these two does not recolour it.
    t["ui/button_green"] = [](auto&) { return PaintButton(MakeTone(0x98F09A, 0x2FC457, 0x117A31)); };
    t["ui/button_gray"] = [](auto&) { return PaintButton(MakeTone(0xEEF0F4, 0xB4B9C4, 0x6C7180)); };
    t["ui/close"] = [](auto&) { return PaintClose(); };
    t["ui/badge"] = [](auto&) { return PaintBadge(); };
    t["ui/badge_video"] = [](auto&) { return PaintVideoBadge(); };
    t["ui/bar_bg"] = [](auto&) { return PaintBarBackground(); };
    t["ui/bar_fill"] = [](auto&) { return PaintBarFill(); };
    t["ui/bar_mark"] = [](auto&) { return PaintBarMark(); };
    t["ui/toast"] = [](auto&) { return PaintToast(); };
    t["ui/banner"] = [](auto&) { return PaintBanner(); };
    t["ui/level_banner"] = [](auto&) { return PaintLevelBanner(); };
    t["ui/praise_bg"] = [](auto&) { return PaintPraiseBackground(); };
    t["ui/glow"] = [](auto&) { return PaintGlow(); };
    t["ui/toggle_on"] = [](auto&) { return PaintToggle(true); };
    t["ui/toggle_off"] = [](auto&) { return PaintToggle(false); };
    t["@plain"] = [](auto&) { return PaintPlain(); };
    t["@rounded"] = [](auto&) { return PaintRounded(); };
}

}  // namespace desktop::art
