// Art of the prize activities: the turntable (wheel, rim with its two light frames, pointer,
// start button), the chests, the deal's cards, the prize ring's slots and draw button, the
// phone fragment and the "thanks" picture, and the three entry icons.
//
// The wheel's sectors carry the art of the reward the turntable stops on there: sector k is
// centred 45 · (k − 1) degrees clockwise from the top of the unturned wheel; large rewards in
// sectors 2 and 6 (gold, a big red packet), the medium one in 0 (orange, a red packet),
// small ones in 1, 3, 5, 7 (coins), and a star of thanks in 4.
#include <cmath>
#include <numbers>

#include "desktop/ArtPainters.h"

namespace desktop::art {

using namespace paint;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A point `r` from `c`, `degrees` clockwise from the top.
Vec2 Polar(Vec2 c, float r, float degrees) {
    // Zero degrees is up and y grows downwards, hence sine for x and minus cosine for y: radius
    // 160 at 90 degrees from (256, 256) gives (416, 256). Negative angles work as well.
    const float a = degrees * kPi / 180.0f;
    return {c.x + r * std::sin(a), c.y - r * std::cos(a)};
}

// A pie slice as a polygon: the centre, then 17 rim points from one angle to the other in Polar's
// degrees. A 45 degree slice has steps of about 2.8 degrees, and its chords run slightly inside
// the true circle. The callers intersect it with a circle to fix the outer edge.
Shape Wedge(Vec2 c, float r, float from, float to) {
    std::vector<Vec2> points{c};
    for (int i = 0; i <= 16; ++i) points.push_back(Polar(c, r, from + (to - from) * static_cast<float>(i) / 16));
    return Polygon(std::move(points));
}

// All measures scale with r, so one drawing serves every size: at r = 20 the inner ring has radius
// 14.4 and the star 9. The star stands where a currency sign could, so no font is needed.
void Coin(Bitmap& b, Vec2 c, float r) {
    Fill(b, Circle({c.x, c.y + r * 0.12f}, r), Hex(0xB86A00, 0.6f), 2);
    Fill(b, Circle(c, r), Linear({c.x, c.y - r}, {c.x, c.y + r}, {{0, Hex(0xFFF08A)}, {1, Hex(0xF0A000)}}));
    Fill(b, Outline(Circle(c, r * 0.72f), r * 0.12f), Hex(0xD98C00, 0.8f));
    Fill(b, Star(c, r * 0.45f, r * 0.2f, 5, 0, 1), Hex(0xC97A00));
}

// Drawn around its centre, with measures taken from w and h.
void Packet(Bitmap& b, Vec2 c, float w, float h) {
    Shape body = RoundRect({c.x - w / 2, c.y - h / 2}, {c.x + w / 2, c.y + h / 2}, w * 0.14f);
    Shadow(b, body, {0, 3}, 4, Rgba{0, 0, 0, 0.35f});
    Fill(b, body, Linear({c.x, c.y - h / 2}, {c.x, c.y + h / 2}, {{0, Hex(0xF2453C)}, {1, Hex(0xB3121A)}}));
    // The circle's lowest point lies 0.9h - 0.75h = 0.15h above the centre. The seal is centred
    // 0.1h above it, so it covers the tip of the flap.
    Shape flap = Intersect(body, Circle({c.x, c.y - h * 0.9f}, h * 0.75f));
    Fill(b, flap, Hex(0xFF7466));
    Fill(b, Circle({c.x, c.y - h * 0.1f}, w * 0.2f), Linear({c.x, c.y - h * 0.3f}, {c.x, c.y + h * 0.1f},
                                                            {{0, Hex(0xFFF0A0)}, {1, Hex(0xF2A900)}}));
}

// Paints the red disc first, then for each sector its wedge, divider and reward, and last the gold
// rim and the hub. The order of the sectors must match the rewards the turntable stops on.
Art PaintWheel() {
    Art art{Bitmap(512, 512)};
    Bitmap& b = art.bitmap;
    const Vec2 c{256, 256};
    const float r = 250;
    Fill(b, Circle(c, r), Hex(0xC4161C));
    for (int k = 0; k < 8; ++k) {
        // Sector 1 is at the top. Sector 0 lies at -45 degrees, the upper left, 2 at 45, 4 at 135
        // and 6 at 225, so the two large rewards face each other.
        const float centre = 45.0f * static_cast<float>(k - 1);
        // The wedge is built out to the full radius and then cut 8 pixels short, so the circle and
        // not the polygon's chords shapes its edge.
        Shape wedge = Intersect(Wedge(c, r, centre - 22.5f, centre + 22.5f), Circle(c, r - 8));
        Rgba light, dark;
        if (k == 2 || k == 6) {
            light = Hex(0xFFE58A);
            dark = Hex(0xF5B324);
        } else if (k == 0) {
            light = Hex(0xFFC07A);
            dark = Hex(0xFF7F2A);
        } else if (k == 4) {
            light = Hex(0xE9F4FF);
            dark = Hex(0xB9D3F5);
        } else {
            // Splits the small rewards into two colour pairs: sectors 1 and 5 are cream, 3 and 7
            // pink, so those facing each other match.
            light = k % 4 == 1 ? Hex(0xFFF7E6) : Hex(0xFFE3EA);
            dark = k % 4 == 1 ? Hex(0xFFE0B0) : Hex(0xFFB8C8);
        }
        Fill(b, wedge, Radial(c, r, {{0, light}, {1, dark}}));
        // The divider on the sector's clockwise edge.
        Fill(b, Capsule(c, Polar(c, r - 8, centre + 22.5f), 2.5f), Hex(0xFFFFFF, 0.9f));
        // 0.64 of the radius is 160 pixels from the hub; for sector 1 that is (256, 96). The
        // pictures are drawn upright, not turned with their sector.
        const Vec2 icon = Polar(c, r * 0.64f, centre);
        if (k == 2 || k == 6) {
            // A halo that fades to nothing at its edge sets the large rewards apart from the
            // sector's gold.
            Fill(b, Circle(icon, 54), Radial(icon, 54, {{0, Hex(0xFFFFFF, 0.8f)}, {1, Hex(0xFFFFFF, 0)}}));
            Packet(b, icon, 58, 74);
        } else if (k == 0) {
            Packet(b, icon, 44, 56);
        } else if (k == 4) {
            Fill(b, Star(icon, 30, 13, 5, 0, 3), Hex(0x6FA8FF));
            Fill(b, Star(icon, 22, 9, 5, 0, 2), Hex(0xFFFFFF, 0.7f));
        } else {
            // Two coins shifted in opposite directions from the icon's point; the second, up and
            // to the right, partly covers the first.
            Coin(b, {icon.x - 10, icon.y + 6}, 20);
            Coin(b, {icon.x + 10, icon.y - 6}, 20);
        }
    }
    // Painted after the sectors, so it covers their outer ends and the ends of the dividers.
    Fill(b, Outline(Circle(c, r - 4), 8), Linear({0, 0}, {0, 512}, {{0, Hex(0xFFD34D)}, {1, Hex(0xD98C00)}}));
    // Tints the middle, where the wedges and dividers run together.
    Fill(b, Circle(c, 70), Hex(0xD98C00, 0.6f), 6);
    return art;
}

// The rim: a red ring with 16 bulbs, every other one lit in frame a, the others in frame b.
Art PaintRim(int lit) {
    // `lit` is the parity of the bulbs that glow: 0 for the even ones, 1 for the odd ones, -1 for
    // none. The rest of the picture does not depend on it, so the frames can be swapped without a
    // jump.
    Art art{Bitmap(512, 512)};
    Bitmap& b = art.bitmap;
    const Vec2 c{256, 256};
    Shadow(b, Circle(c, 250), {0, 6}, 10, Rgba{0, 0, 0, 0.45f});
    Fill(b, Circle(c, 252), Linear({0, 4}, {0, 508}, {{0, Hex(0xFF5A4E)}, {1, Hex(0x9E0E16)}}));
    Fill(b, Outline(Circle(c, 246), 4), Hex(0xFFD34D));
    // The inside is a filled dark disc, not an opening, so this sprite hides whatever it is drawn
    // over.
    Fill(b, Circle(c, 222), Hex(0x7A0A10));
    for (int i = 0; i < 16; ++i) {
        // Bulbs stand 22.5 degrees apart on radius 235, between the inner disc at 222 and the
        // outer edge at 252. The offset of 11.25 puts the top of the rim between two bulbs.
        const Vec2 p = Polar(c, 235, 22.5f * static_cast<float>(i) + 11.25f);
        const bool on = lit >= 0 && i % 2 == lit;
        // The glow goes under the bulb and fades out at radius 14, twice the bulb's own.
        if (on) Fill(b, Circle(p, 14), Radial(p, 14, {{0, Hex(0xFFFFE0, 0.9f)}, {1, Hex(0xFFE066, 0)}}));
        Fill(b, Circle(p, 7), on ? Hex(0xFFFBD0) : Hex(0xE8A8A0));
    }
    return art;
}

Art PaintPointer() {
    Art art{Bitmap(110, 140)};
    Bitmap& b = art.bitmap;
    // The triangle points down, with its tip at (55, 134). Its upper corners are about 39 pixels
    // from the disc's centre, just inside the radius of 40, so the outline has no notches.
    Shape arrow = Union(Circle({55, 50}, 40), Polygon({{22, 70}, {88, 70}, {55, 134}}));
    Shadow(b, arrow, {0, 4}, 6, Rgba{0, 0, 0, 0.4f});
    // The white border is the grown silhouette; at the tip it needs about 4 more pixels, close to
    // the bitmap's lower edge at 140.
    Fill(b, Grow(arrow, 4), Hex(0xFFFFFF));
    Fill(b, arrow, Linear({0, 10}, {0, 134}, {{0, Hex(0xFFE066)}, {1, Hex(0xF29A00)}}));
    Fill(b, Circle({55, 50}, 18), Hex(0xE0282E));
    Gloss(b, Circle({55, 50}, 38), 3, 0.35f);
    return art;
}

// A gold disc of radius 104 under a red one of 90 leaves a gold ring 14 pixels wide. The picture
// holds no lettering.
Art PaintStart() {
    Art art{Bitmap(230, 230)};
    Bitmap& b = art.bitmap;
    const Vec2 c{115, 115};
    Shadow(b, Circle(c, 100), {0, 6}, 8, Rgba{0, 0, 0, 0.45f});
    Fill(b, Circle(c, 104), Linear({0, 11}, {0, 219}, {{0, Hex(0xFFE066)}, {1, Hex(0xD98C00)}}));
    Fill(b, Circle(c, 90), Linear({0, 25}, {0, 205}, {{0, Hex(0xFF7A6B)}, {1, Hex(0xC4161C)}}));
    Gloss(b, Circle(c, 88), 4, 0.4f);
    return art;
}

// Both chests share one geometry; `senior` changes the colours, strengthens the glow and adds
// sparkles, so one can replace the other in place.
Art PaintChest(bool senior) {
    Art art{Bitmap(330, 300)};
    Bitmap& b = art.bitmap;
    const Rgba wood = senior ? Hex(0x7A2DB8) : Hex(0xB8642A);
    const Rgba woodDark = senior ? Hex(0x4A157A) : Hex(0x7A3A12);
    const Rgba band = senior ? Hex(0xFFD34D) : Hex(0xE0C08A);
    // Painted first, so the glow appears to come from behind the chest.
    Fill(b, Circle({165, 120}, 130), Radial({165, 120}, 130, {{0, Hex(0xFFF2A0, senior ? 0.7f : 0.45f)}, {1, Hex(0xFFF2A0, 0)}}));
    Shape base = RoundRect({40, 140}, {290, 270}, 18);
    // The circle cuts the lid's upper corners into a curve: the top is flat at 50 from about x =
    // 101 to 229 and falls to about 81 at the sides.
    Shape lid = Intersect(RoundRect({40, 50}, {290, 150}, 18), Circle({165, 250}, 210));
    Shadow(b, Union(base, lid), {0, 8}, 10, Rgba{0, 0, 0, 0.4f});
    Fill(b, base, Linear({0, 140}, {0, 270}, {{0, wood}, {1, woodDark}}));
    Fill(b, lid, Linear({0, 50}, {0, 150}, {{0, Lighter(wood, 0.25f)}, {1, wood}}));
    for (float x : {80.0f, 250.0f}) Fill(b, RoundRect({x - 12, 46}, {x + 12, 272}, 4), band);
    // Covers the joint: the base starts at 140 and the lid ends at 150, while this band runs from
    // 136 to 152.
    Fill(b, RoundRect({36, 136}, {294, 152}, 5), band);
    Fill(b, RoundRect({140, 130}, {190, 190}, 10), band);
    // The keyhole, in the dark wood tone, goes on top of the lock plate.
    Fill(b, Circle({165, 156}, 9), woodDark);
    Gloss(b, lid, 4, 0.3f);
    if (senior) {
        for (Vec2 p : {Vec2{60, 40}, Vec2{280, 60}, Vec2{300, 160}}) Fill(b, Star(p, 16, 4, 4, 0, 1), Hex(0xFFFFFF, 0.9f));
    }
    return art;
}

Art PaintCard(bool gold) {
    Art art{Bitmap(230, 290)};
    Bitmap& b = art.bitmap;
    Shape body = RoundRect({8, 6}, {222, 282}, 22);
    Shadow(b, body, {0, 5}, 8, Rgba{0, 0, 0, 0.4f});
    Fill(b, body, Hex(0xFFFFFF));
    // A negative growth shrinks the shape, leaving 7 pixels of the white body as a border. The
    // gradients start and end at the shrunken edges, 13 and 275.
    Shape face = Grow(body, -7);
    Fill(b, face, gold ? Linear({0, 13}, {0, 275}, {{0, Hex(0xFFE27A)}, {1, Hex(0xF2A21C)}})
                       : Linear({0, 13}, {0, 275}, {{0, Hex(0xFF7A6B)}, {1, Hex(0xC4161C)}}));
    Fill(b, Outline(Grow(face, -10), 3), Hex(0xFFFFFF, 0.6f));
    // Fixed seeds give the same sparkles on every run, with a different pattern for the two cards.
    Lcg rng{gold ? 7u : 11u};
    for (int i = 0; i < 10; ++i) {
        // The braces guarantee that x is drawn before y. Adding or reordering calls to rng moves
        // the sparkles that follow.
        Vec2 p{rng.Range(30, 200), rng.Range(30, 260)};
        Fill(b, Star(p, rng.Range(6, 12), 2.5f, 4, 0, 0.5f), Hex(0xFFFFFF, 0.45f));
    }
    Gloss(b, face, 4, 0.3f);
    return art;
}

Art PaintSlot(bool on) {
    Art art{Bitmap(160, 160)};
    Bitmap& b = art.bitmap;
    Shape body = RoundRect({8, 6}, {152, 150}, 24);
    // The glow of a lit slot lies under the body and reaches 6 pixels beyond it, up to the
    // bitmap's top edge.
    if (on) Fill(b, Grow(body, 6), Hex(0xFFF27A, 0.9f), 8);
    Shadow(b, body, {0, 4}, 6, Rgba{0, 0, 0, 0.35f});
    Fill(b, body, on ? Hex(0xFFF6B0) : Hex(0xFFFFFF));
    Fill(b, Grow(body, -5), on ? Linear({0, 11}, {0, 145}, {{0, Hex(0xFFD34D)}, {1, Hex(0xFF9A1F)}})
                               : Linear({0, 11}, {0, 145}, {{0, Hex(0xFF8A5C)}, {1, Hex(0xE0403A)}}));
    Gloss(b, Grow(body, -5), 3, 0.3f);
    // The borders must contain the margin and the rounded corner: 8 + 24 = 32 at the sides, 10 +
    // 24 = 34 at the bottom. With 40 the corners keep their shape and the middle 80 pixels
    // stretch. Both states use the same borders.
    art.left = art.right = art.top = art.bottom = 40;
    return art;
}

// The video variant has a green face, the plain one a red face, inside the same gold frame. No
// borders are set, so the button stretches as a whole.
Art PaintDraw(bool video) {
    Art art{Bitmap(236, 236)};
    Bitmap& b = art.bitmap;
    Shape body = RoundRect({8, 6}, {228, 226}, 40);
    Shadow(b, body, {0, 6}, 8, Rgba{0, 0, 0, 0.45f});
    Fill(b, body, Linear({0, 6}, {0, 226}, {{0, Hex(0xFFE066)}, {1, Hex(0xD98C00)}}));
    Fill(b, Grow(body, -10), video ? Linear({0, 16}, {0, 216}, {{0, Hex(0x98F09A)}, {1, Hex(0x117A31)}})
                                   : Linear({0, 16}, {0, 216}, {{0, Hex(0xFF7A6B)}, {1, Hex(0xC4161C)}}));
    Gloss(b, Grow(body, -10), 4, 0.4f);
    return art;
}

Art PaintPhone() {
    Art art{Bitmap(100, 120)};
    Bitmap& b = art.bitmap;
    Shape body = RoundRect({22, 6}, {78, 112}, 10);
    Shadow(b, body, {0, 3}, 5, Rgba{0, 0, 0, 0.4f});
    Fill(b, body, Hex(0x2B2F3A));
    Fill(b, RoundRect({27, 16}, {73, 98}, 4), Linear({0, 16}, {0, 98}, {{0, Hex(0x7FD3FF)}, {1, Hex(0x3A6BFF)}}));
    Fill(b, Circle({50, 105}, 3.5f), Hex(0x9AA0B0));
    // The fragment's cracks.
    Fill(b, Capsule({30, 40}, {55, 58}, 1.2f), Hex(0xFFFFFF, 0.8f));
    // Starts where the first crack ends, so the two read as one bent line.
    Fill(b, Capsule({55, 58}, {70, 50}, 1.2f), Hex(0xFFFFFF, 0.8f));
    Gloss(b, body, 2, 0.25f);
    return art;
}

// The star is painted over a halo and then given a face; no font is involved.
Art PaintThanks() {
    Art art{Bitmap(110, 120)};
    Bitmap& b = art.bitmap;
    const Vec2 c{55, 60};
    Fill(b, Circle(c, 44), Radial(c, 44, {{0, Hex(0xFFFFFF, 0.8f)}, {1, Hex(0xFFFFFF, 0)}}));
    Shadow(b, Star(c, 40, 17, 5, 0, 4), {0, 3}, 4, Rgba{0, 0, 0, 0.3f});
    Fill(b, Star(c, 40, 17, 5, 0, 4), Linear({0, 20}, {0, 100}, {{0, Hex(0xBFE1FF)}, {1, Hex(0x5B8CFF)}}));
    Fill(b, Circle({c.x - 9, c.y - 2}, 3.5f), Hex(0x24306A));
    Fill(b, Circle({c.x + 9, c.y - 2}, 3.5f), Hex(0x24306A));
    // Clockwise from the right with y downwards, 30 to 150 degrees is the lower part of the
    // circle: a smile.
    Fill(b, Arc({c.x, c.y + 2}, 10, 3, 30, 150), Hex(0x24306A));
    return art;
}

// --- entry icons

Art PaintTurntableIcon() {
    // A simplified wheel with no rewards. The sectors start at the top and alternate between two
    // colours; their number must stay even, or two neighbours would match.
    Art art{Bitmap(128, 128)};
    Bitmap& b = art.bitmap;
    const Vec2 c{64, 68};
    Shadow(b, Circle(c, 52), {0, 4}, 6, Rgba{0, 0, 0, 0.4f});
    Fill(b, Circle(c, 54), Hex(0xC4161C));
    for (int k = 0; k < 8; ++k) {
        const float centre = 45.0f * static_cast<float>(k);
        Fill(b, Intersect(Wedge(c, 48, centre - 22.5f, centre + 22.5f), Circle(c, 48)),
             k % 2 ? Hex(0xFFE58A) : Hex(0xFFF7E6));
    }
    Fill(b, Outline(Circle(c, 50), 4), Hex(0xFFD34D));
    Fill(b, Circle(c, 12), Hex(0xE0282E));
    // Points down across the rim: the wheel's top edge is at 14 and the tip reaches 30.
    Fill(b, Polygon({{54, 6}, {74, 6}, {64, 30}}), Hex(0xFFD34D));
    return art;
}

Art PaintChestIcon() {
    Art icon{Bitmap(128, 128)};
    // Drawn again at icon size rather than scaled: crisp bands.
    Bitmap& b = icon.bitmap;
    Shape base = RoundRect({16, 60}, {112, 112}, 8);
    // The large chest's lid at a smaller scale: the circle lowers the side edges to about 35,
    // while the middle stays at 24.
    Shape lid = Intersect(RoundRect({16, 24}, {112, 64}, 8), Circle({64, 104}, 84));
    Shadow(b, Union(base, lid), {0, 4}, 6, Rgba{0, 0, 0, 0.4f});
    Fill(b, base, Linear({0, 60}, {0, 112}, {{0, Hex(0xB8642A)}, {1, Hex(0x7A3A12)}}));
    Fill(b, lid, Linear({0, 24}, {0, 64}, {{0, Hex(0xD98850)}, {1, Hex(0xB8642A)}}));
    // Covers the overlap of base and lid between 60 and 64.
    Fill(b, RoundRect({14, 58}, {114, 66}, 3), Hex(0xFFD34D));
    Fill(b, RoundRect({54, 52}, {74, 78}, 5), Hex(0xFFD34D));
    Gloss(b, lid, 2, 0.3f);
    return icon;
}

Art PaintPrizeIcon() {
    Art art{Bitmap(128, 128)};
    Bitmap& b = art.bitmap;
    Shape box = RoundRect({18, 50}, {110, 116}, 10);
    Shape top = RoundRect({12, 36}, {116, 58}, 8);
    Shadow(b, Union(box, top), {0, 4}, 6, Rgba{0, 0, 0, 0.4f});
    Fill(b, box, Linear({0, 50}, {0, 116}, {{0, Hex(0xFF7A6B)}, {1, Hex(0xC4161C)}}));
    Fill(b, top, Linear({0, 36}, {0, 58}, {{0, Hex(0xFF9A8A)}, {1, Hex(0xE0282E)}}));
    // Painted after box and lid, so the ribbon runs across both.
    Fill(b, RoundRect({56, 36}, {72, 116}, 2), Hex(0xFFD34D));
    // The loops meet at x = 64, above the ribbon, and dip 2 pixels into the lid so that no gap
    // shows.
    Fill(b, Ellipse({48, 28}, {16, 10}), Hex(0xFFD34D));
    Fill(b, Ellipse({80, 28}, {16, 10}), Hex(0xFFD34D));
    Gloss(b, box, 2, 0.25f);
    return art;
}

}  // namespace

// Where a painter takes a flag, the choice is fixed here by the sprite name: lights_a, lights_b
// and lights_off are the rim with 0, 1 and -1, and chests, cards, slots and draw buttons come in
// pairs. No entry uses the glyph source, so this art looks the same with or without a font.
void AddPrizeArt(PainterTable& t) {
    t["prizes/wheel"] = [](auto&) { return PaintWheel(); };
    t["prizes/lights_a"] = [](auto&) { return PaintRim(0); };
    t["prizes/lights_b"] = [](auto&) { return PaintRim(1); };
    t["prizes/lights_off"] = [](auto&) { return PaintRim(-1); };
    t["prizes/pointer"] = [](auto&) { return PaintPointer(); };
    t["prizes/start"] = [](auto&) { return PaintStart(); };
    t["prizes/chest_normal"] = [](auto&) { return PaintChest(false); };
    t["prizes/chest_senior"] = [](auto&) { return PaintChest(true); };
    t["prizes/card_gold"] = [](auto&) { return PaintCard(true); };
    t["prizes/card_red"] = [](auto&) { return PaintCard(false); };
    t["prizes/slot"] = [](auto&) { return PaintSlot(false); };
    t["prizes/slot_on"] = [](auto&) { return PaintSlot(true); };
    t["prizes/draw"] = [](auto&) { return PaintDraw(false); };
    t["prizes/draw_video"] = [](auto&) { return PaintDraw(true); };
    t["prizes/phone"] = [](auto&) { return PaintPhone(); };
    t["prizes/thanks"] = [](auto&) { return PaintThanks(); };
    t["icon/turntable"] = [](auto&) { return PaintTurntableIcon(); };
    t["icon/chest"] = [](auto&) { return PaintChestIcon(); };
    t["icon/prize"] = [](auto&) { return PaintPrizeIcon(); };
}

}  // namespace desktop::art
