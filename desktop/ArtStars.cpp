// Board art: the five star tiles, the selection frame, the box marker and the spark of the
// clearing burst. Every tile carries a 5-point star emboss; each colour also has its own
// emboss detail and lightness, so the tiles stay apart without colour vision.
#include <cmath>
#include <numbers>

#include "desktop/ArtPainters.h"

namespace desktop::art {

using namespace paint;

namespace {

constexpr int kTile = 128;

enum class Emboss { Plain, Ring, Sparkles, Round, Hollow };

struct TileLook {
    Tone tone;
    Emboss emboss;
};

void EmbossStar(Bitmap& b, const Tone& tone, Vec2 c, float outer, float inner, float roundness) {
    Shape star = Star(c, outer, inner, 5, 0, roundness);
    // Pressed-in look: dark below, light above, then the face.
    Fill(b, Translate(star, {0, 3}), WithAlpha(tone.dark, 0.55f), 2.5f);
    Fill(b, Translate(star, {0, -2}), Rgba{1, 1, 1, 0.55f}, 2);
    Fill(b, star, Linear({c.x - outer, c.y - outer}, {c.x + outer * 0.6f, c.y + outer}, {{0, Lighter(tone.light, 0.35f)}, {1, tone.light}}));
    // A small shine on the upper left arm.
    Fill(b, Ellipse({c.x - outer * 0.28f, c.y - outer * 0.3f}, {outer * 0.18f, outer * 0.1f}), Rgba{1, 1, 1, 0.7f}, 2);
}

Art PaintTile(const TileLook& look) {
    Art art{Bitmap(kTile, kTile)};
    Bitmap& b = art.bitmap;
    const Tone& t = look.tone;
    GlossyBody(b, {5, 4}, {123, 122}, 26, t, 7);
    Vec2 c{64, 60};
    switch (look.emboss) {
    case Emboss::Plain:
        EmbossStar(b, t, c, 38, 16, 3);
        break;
    case Emboss::Ring:
        Fill(b, Translate(Outline(Circle(c, 42), 5), {0, 2}), WithAlpha(t.dark, 0.5f), 2);
        Fill(b, Outline(Circle(c, 42), 5), WithAlpha(Lighter(t.light, 0.4f), 0.9f));
        EmbossStar(b, t, c, 31, 13, 3);
        break;
    case Emboss::Sparkles:
        EmbossStar(b, t, c, 37, 16, 3);
        for (Vec2 p : {Vec2{26, 24}, Vec2{102, 24}, Vec2{26, 96}, Vec2{102, 96}}) {
            Fill(b, Star(p, 9, 2.5f, 4, 0, 0.5f), Rgba{1, 1, 1, 0.85f});
        }
        break;
    case Emboss::Round:
        EmbossStar(b, t, c, 40, 21, 9);
        // A flower heart in the middle.
        Fill(b, Circle({c.x, c.y + 1.5f}, 8), WithAlpha(t.dark, 0.35f), 2);
        Fill(b, Circle(c, 7), Linear({0, c.y - 7}, {0, c.y + 7}, {{0, t.base}, {1, Mix(t.base, t.dark, 0.3f)}}));
        break;
    case Emboss::Hollow: {
        Shape star = Star(c, 40, 17, 5, 0, 3);
        Shape hollow = Subtract(star, Star(c, 25, 11, 5, 0, 2));
        Fill(b, Translate(hollow, {0, 3}), WithAlpha(t.dark, 0.6f), 2.5f);
        Fill(b, hollow, Linear({c.x, c.y - 40}, {c.x, c.y + 40}, {{0, Lighter(t.light, 0.5f)}, {1, t.light}}));
        // A small cut gem in the middle.
        Shape gem = Polygon({{c.x, c.y - 11}, {c.x + 9, c.y}, {c.x, c.y + 11}, {c.x - 9, c.y}});
        Fill(b, gem, Linear({c.x - 9, c.y - 11}, {c.x + 9, c.y + 11}, {{0, Lighter(t.light, 0.6f)}, {1, t.base}}));
        Fill(b, Polygon({{c.x, c.y - 11}, {c.x + 9, c.y}, {c.x, c.y}}), Rgba{1, 1, 1, 0.5f});
        break;
    }
    }
    return art;
}

Art PaintFrame() {
    Art art{Bitmap(kTile, kTile)};
    Bitmap& b = art.bitmap;
    Shape frame = RoundRect({6, 6}, {122, 122}, 26);
    Fill(b, Outline(frame, 10), Rgba{1, 0.93f, 0.55f, 0.75f}, 10);  // glow
    Fill(b, Outline(frame, 6), Linear({0, 6}, {0, 122}, {{0, Hex(0xFFFFFF)}, {1, Hex(0xFFD54F)}}));
    Fill(b, Outline(Grow(frame, -3), 1.5f), Rgba{1, 1, 1, 0.9f});
    return art;
}

// A small gift box; `rim` draws a white edge so it reads on a tile of its own colour.
Art PaintGiftBox(const Tone& box, Rgba ribbon, bool rim) {
    Art art{Bitmap(96, 96)};
    Bitmap& b = art.bitmap;
    Rgba ribbonDark = Darker(ribbon, 0.3f);
    Shape body = RoundRect({18, 44}, {78, 86}, 6);
    Shape lid = RoundRect({12, 32}, {84, 48}, 5);
    Shape bowLeft = Rotate(Ellipse({36, 24}, {13, 8}), {36, 24}, 25);
    Shape bowRight = Rotate(Ellipse({60, 24}, {13, 8}), {60, 24}, -25);
    Shape all = Union(Union(body, lid), Union(bowLeft, bowRight));
    Shadow(b, all, {0, 3}, 6, Rgba{0, 0, 0, 0.45f});
    if (rim) Fill(b, Grow(all, 3.5f), Hex(0xFFFFFF));
    Fill(b, body, Linear({0, 44}, {0, 86}, {{0, box.base}, {1, box.dark}}));
    Fill(b, lid, Linear({0, 32}, {0, 48}, {{0, box.light}, {1, box.base}}));
    Fill(b, RoundRect({42, 32}, {54, 86}, 2), ribbon);
    Fill(b, RoundRect({42, 48}, {54, 52}, 0), ribbonDark, 1, 0.6f);
    // Bow: two loops and a knot.
    Fill(b, bowLeft, ribbon);
    Fill(b, bowRight, ribbon);
    Fill(b, Rotate(Ellipse({36, 24}, {6, 3}), {36, 24}, 25), ribbonDark);
    Fill(b, Rotate(Ellipse({60, 24}, {6, 3}), {60, 24}, -25), ribbonDark);
    Fill(b, Circle({48, 30}, 7), Linear({0, 23}, {0, 37}, {{0, Lighter(ribbon, 0.3f)}, {1, ribbonDark}}));
    Fill(b, Outline(Union(body, lid), 2), Darker(box.dark, 0.3f), 1, 0.8f);
    Gloss(b, lid, 2, 0.5f);
    return art;
}

Art PaintSpark() {
    Art art{Bitmap(48, 48)};
    Bitmap& b = art.bitmap;
    Fill(b, Circle({24, 24}, 20), Radial({24, 24}, 20, {{0, Rgba{1, 1, 1, 0.55f}}, {1, Rgba{1, 1, 1, 0}}}), 1);
    Fill(b, Star({24, 24}, 20, 7, 5, 0, 1.5f), Rgba{1, 1, 1, 1});
    return art;
}

}  // namespace

void AddStarArt(PainterTable& t) {
    t["Image/star/kuai_05"] = [](auto&) { return PaintTile({MakeTone(0xFF8A80, 0xF2383A, 0xA8161B), Emboss::Plain}); };
    t["Image/star/kuai_01"] = [](auto&) { return PaintTile({MakeTone(0x9CF5A9, 0x32C75C, 0x137A33), Emboss::Ring}); };
    t["Image/star/kuai_02"] = [](auto&) { return PaintTile({MakeTone(0xFFF6A8, 0xFFD23A, 0xD98A00), Emboss::Sparkles}); };
    // The game's blue star is shown in pink.
    t["Image/star/kuai_03"] = [](auto&) { return PaintTile({MakeTone(0xFFC4E1, 0xFF69B0, 0xC2186A), Emboss::Round}); };
    t["Image/star/kuai_04"] = [](auto&) { return PaintTile({MakeTone(0xC7AEFF, 0x8A55F0, 0x47209E), Emboss::Hollow}); };
    t["ui/kuang"] = [](auto&) { return PaintFrame(); };
    t["ui/box1"] = [](auto&) { return PaintGiftBox(MakeTone(0xFFF1A8, 0xFFC93C, 0xD68A00), Hex(0xE53935), false); };
    // The box markers by the colour of the star that carries them.
    const Rgba gold = Hex(0xFFD34D);
    t["ui/box_red"] = [=](auto&) { return PaintGiftBox(MakeTone(0xFF7B72, 0xD91F26, 0x8A0D12), gold, true); };
    t["ui/box_green"] = [=](auto&) { return PaintGiftBox(MakeTone(0x7EEB8E, 0x1E9E45, 0x0B5A24), gold, true); };
    t["ui/box_yellow"] = [](auto&) { return PaintGiftBox(MakeTone(0xFFE066, 0xF29D00, 0xA86200), Hex(0xE53935), true); };
    t["ui/box_pink"] = [=](auto&) { return PaintGiftBox(MakeTone(0xFF9ACB, 0xE0338A, 0x8E0F50), gold, true); };
    t["ui/box_purple"] = [=](auto&) { return PaintGiftBox(MakeTone(0xB79CFF, 0x6A3BD9, 0x351380), gold, true); };
    t["@spark"] = [](auto&) { return PaintSpark(); };
}

}  // namespace desktop::art
