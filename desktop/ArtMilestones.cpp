// Art of the level milestones, the novice benefits and the daily task list: the trophy and
// gift icons of their entries, the red tip dot and the done check.
#include "desktop/ArtPainters.h"

namespace desktop::art {

using namespace paint;

namespace {

const Rgba kInk = Hex(0x2B1A4A);

// The whole silhouette is filled with one gold gradient, so light runs unbroken over cup, handles
// and stem; the base is then painted over in red.
Art PaintTrophy() {
    Art art{Bitmap(128, 128)};
    Bitmap& b = art.bitmap;
    Shape cup = Union(RoundRect({34, 18}, {94, 30}, 4), Polygon({{36, 26}, {92, 26}, {84, 62}, {64, 74}, {44, 62}}));
    // Angles run clockwise from the right: 90 to 270 is the left half circle, -90 to 90 the right.
    // Both are centred near the cup's sides, so their ends meet it.
    Shape handles = Union(Arc({36, 40}, 14, 6, 90, 270), Arc({92, 40}, 14, 6, -90, 90));
    Shape stem = RoundRect({58, 70}, {70, 92}, 2);
    Shape base = Union(RoundRect({42, 90}, {86, 102}, 4), RoundRect({36, 100}, {92, 112}, 5));
    Shape all = Union(Union(cup, handles), Union(stem, base));
    Shadow(b, all, {0, 4}, 6, Rgba{0, 0, 0, 0.4f});
    Fill(b, Grow(all, 3.5f), kInk);
    const Shader gold = Linear({30, 16}, {96, 112}, {{0, Hex(0xFFF2A8)}, {0.45f, Hex(0xFFC83A)}, {1, Hex(0xC7780E)}});
    Fill(b, all, gold);
    Fill(b, base, Linear({0, 90}, {0, 112}, {{0, Hex(0xD9522E)}, {1, Hex(0x8E2414)}}));
    Fill(b, Star({64, 44}, 14, 6, 5, 0, 1), Hex(0xFFFFFF, 0.9f));
    Fill(b, Capsule({44, 32}, {50, 54}, 3), Rgba{1, 1, 1, 0.55f}, 1.5f);
    return art;
}

Art PaintGift() {
    Art art{Bitmap(128, 128)};
    Bitmap& b = art.bitmap;
    Shape box = RoundRect({22, 52}, {106, 112}, 8);
    // The lid is 6 pixels wider than the box on both sides and overlaps its top by 6, so no gap
    // shows.
    Shape lid = RoundRect({16, 38}, {112, 58}, 6);
    // The loops mirror each other about x = 64, the middle of the ribbon.
    Shape bow = Union(Rotate(Ellipse({48, 28}, {18, 10}), {48, 28}, 30), Rotate(Ellipse({80, 28}, {18, 10}), {80, 28}, -30));
    Shape all = Union(Union(box, lid), bow);
    Shadow(b, all, {0, 4}, 6, Rgba{0, 0, 0, 0.4f});
    Fill(b, Grow(all, 3.5f), kInk);
    Fill(b, box, Linear({0, 52}, {0, 112}, {{0, Hex(0xFF5A5A)}, {1, Hex(0xB3122A)}}));
    Fill(b, lid, Linear({0, 38}, {0, 58}, {{0, Hex(0xFF8A7A)}, {1, Hex(0xE02436)}}));
    // Shared by strip and bow, so the colour depends on height alone and matches where they meet.
    const Shader ribbon = Linear({0, 20}, {0, 112}, {{0, Hex(0xFFF0A0)}, {1, Hex(0xF0A81E)}});
    Fill(b, RoundRect({56, 38}, {72, 112}, 2), ribbon);
    Fill(b, bow, ribbon);
    // The knot covers the spot where the loops and the strip come together.
    Fill(b, Circle({64, 34}, 8), Hex(0xF7C340));
    Gloss(b, lid, 3, 0.4f);
    return art;
}

Art PaintRedDot() {
    Art art{Bitmap(48, 48)};
    Bitmap& b = art.bitmap;
    Shadow(b, Circle({24, 25}, 18), {0, 2}, 3, Rgba{0, 0, 0, 0.35f});
    // The white disc shows as a ring 4 pixels wide around the red one of radius 15.
    Fill(b, Circle({24, 24}, 19), Hex(0xFFFFFF));
    Fill(b, Circle({24, 24}, 15), Radial({19, 18}, 22, {{0, Hex(0xFF8A80)}, {1, Hex(0xE0141E)}}));
    Fill(b, Circle({19, 18}, 4), Rgba{1, 1, 1, 0.7f}, 1.5f);
    return art;
}

Art PaintCheck() {
    Art art{Bitmap(128, 128)};
    Bitmap& b = art.bitmap;
    Shape disc = Circle({64, 64}, 50);
    Shadow(b, disc, {0, 4}, 6, Rgba{0, 0, 0, 0.35f});
    Fill(b, Grow(disc, 3.5f), Hex(0x1E6B2E));
    Fill(b, disc, Radial({50, 44}, 70, {{0, Hex(0x8EF0A0)}, {1, Hex(0x21A447)}}));
    // Both strokes share the point (56, 84). As one shape they cast one even shadow, with no
    // darker patch at the bend.
    Shape tick = Union(Capsule({38, 66}, {56, 84}, 8), Capsule({56, 84}, {92, 44}, 8));
    Fill(b, Translate(tick, {0, 3}), Rgba{0, 0.25f, 0.05f, 0.45f}, 2.5f);
    Fill(b, tick, Hex(0xFFFFFF));
    return art;
}

}  // namespace

// The trophy is filed under icon/target, and the dot under ui/reddot, a different key from the
// daily activities' ui/red_dot, so both dots can be in the table.
void AddMilestoneArt(PainterTable& t) {
    t["icon/target"] = [](auto&) { return PaintTrophy(); };
    t["icon/gift"] = [](auto&) { return PaintGift(); };
    t["ui/reddot"] = [](auto&) { return PaintRedDot(); };
    t["ui/check"] = [](auto&) { return PaintCheck(); };
}

}  // namespace desktop::art
