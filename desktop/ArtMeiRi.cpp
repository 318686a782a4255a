// The daily activities' sprites: the entry icons of the daily withdrawal tasks, the sign-in
// and the dividend, the sign-in entry's red dot and the "signed" cover of a sign-in day.
#include "desktop/ArtPainters.h"

namespace desktop::art {

using namespace paint;

namespace {

const Rgba kInk = Hex(0x2B1A4A);

bool DrawGlyph(Bitmap& b, const GlyphSource& glyphs, const std::string& text, int px, Vec2 c, const Shader& shader) {
    Mask mask = glyphs(text, px, 0);
    if (mask.width == 0) return false;
    FillMask(b, mask, {c.x - mask.width / 2.0f, c.y - mask.height / 2.0f}, shader);
    return true;
}

// A red envelope with a gold seal bearing "提", over a gold coin: cash to take out today.
Art PaintTiXian(const GlyphSource& glyphs) {
    Art art{Bitmap(128, 128)};
    Bitmap& b = art.bitmap;
    Shape coin = Circle({92, 92}, 26);
    Shape body = RoundRect({16, 14}, {94, 114}, 14);
    Shadow(b, Union(body, coin), {0, 4}, 6, Rgba{0, 0, 0, 0.4f});
    Fill(b, Grow(Union(body, coin), 3), kInk);
    Fill(b, coin, Linear({0, 66}, {0, 118}, {{0, Hex(0xFFF1A0)}, {1, Hex(0xE59A00)}}));
    Fill(b, Outline(Circle({92, 92}, 19), 2.5f), Hex(0xC98200));
    Fill(b, body, Linear({0, 14}, {0, 114}, {{0, Hex(0xF0433F)}, {1, Hex(0xB3121A)}}));
    Shape flap = Intersect(body, Circle({55, -34}, 82));
    Fill(b, flap, Linear({0, 14}, {0, 50}, {{0, Hex(0xFF7A6A)}, {1, Hex(0xEE3B3B)}}));
    Fill(b, Intersect(Outline(Circle({55, -34}, 82), 2.5f), body), Hex(0xFFD34D));
    Vec2 seal{55, 66};
    Fill(b, Circle(seal, 20), Linear({0, 46}, {0, 86}, {{0, Hex(0xFFF0A0)}, {1, Hex(0xF2A900)}}));
    if (!DrawGlyph(b, glyphs, "提", 26, {seal.x, seal.y + 1}, Solid(Hex(0xC4161C)))) {
        Fill(b, Star(seal, 11, 5, 5, 0, 1), Hex(0xC4161C));
    }
    Gloss(b, body, 4, 0.25f);
    return art;
}

// A desk calendar: a red band with two rings over a white page marked "签" and a tick.
Art PaintQianDao(const GlyphSource& glyphs) {
    Art art{Bitmap(128, 128)};
    Bitmap& b = art.bitmap;
    Shape page = RoundRect({14, 20}, {114, 116}, 16);
    Shadow(b, page, {0, 4}, 6, Rgba{0, 0, 0, 0.4f});
    Fill(b, Grow(page, 3), kInk);
    Fill(b, page, Linear({0, 20}, {0, 116}, {{0, Hex(0xFFFFFF)}, {1, Hex(0xE8E2F2)}}));
    Shape band = Intersect(page, RoundRect({14, 20}, {114, 50}, 0));
    Fill(b, band, Linear({0, 20}, {0, 50}, {{0, Hex(0xFF6B5E)}, {1, Hex(0xD8242A)}}));
    for (float x : {40.0f, 88.0f}) {
        Fill(b, Capsule({x, 10}, {x, 32}, 6), kInk);
        Fill(b, Capsule({x, 12}, {x, 30}, 3.5f), Hex(0xC8C8D8));
    }
    if (!DrawGlyph(b, glyphs, "签", 44, {64, 84}, Solid(Hex(0xD8242A)))) {
        Fill(b, Capsule({42, 84}, {58, 98}, 6), Hex(0x2FB855));
        Fill(b, Capsule({58, 98}, {88, 66}, 6), Hex(0x2FB855));
    }
    Gloss(b, page, 4, 0.2f);
    return art;
}

// Three stacked coins and a rising arrow: money that grows by itself.
Art PaintFenHong(const GlyphSource& glyphs) {
    Art art{Bitmap(128, 128)};
    Bitmap& b = art.bitmap;
    Shape stack;
    bool first = true;
    for (int i = 0; i < 3; ++i) {
        Shape coin = Ellipse({54, 96.0f - 14.0f * static_cast<float>(i)}, {38, 14});
        stack = first ? coin : Union(stack, coin);
        first = false;
    }
    Shape arrow = Union(Capsule({94, 86}, {94, 40}, 7), Polygon({{74, 48}, {94, 18}, {114, 48}}));
    Shadow(b, Union(stack, arrow), {0, 4}, 6, Rgba{0, 0, 0, 0.4f});
    Fill(b, Grow(Union(stack, arrow), 3), kInk);
    for (int i = 0; i < 3; ++i) {
        const float y = 96.0f - 14.0f * static_cast<float>(i);
        Fill(b, Ellipse({54, y}, {38, 14}), Linear({0, y - 14}, {0, y + 14}, {{0, Hex(0xFFE27A)}, {1, Hex(0xD88A00)}}));
        Fill(b, Outline(Ellipse({54, y - 2}, {30, 9}), 2), Hex(0xFFF4B8, 0.8f));
    }
    if (!DrawGlyph(b, glyphs, "¥", 22, {54, 67}, Solid(Hex(0xB86A00)))) Fill(b, Circle({54, 67}, 5), Hex(0xB86A00));
    Fill(b, arrow, Linear({0, 18}, {0, 86}, {{0, Hex(0x7CF08E)}, {1, Hex(0x1E9E45)}}));
    Gloss(b, arrow, 3, 0.35f);
    return art;
}

Art PaintRedDot() {
    Art art{Bitmap(48, 48)};
    Bitmap& b = art.bitmap;
    Shadow(b, Circle({24, 24}, 18), {0, 2}, 3, Rgba{0, 0, 0, 0.35f});
    Fill(b, Circle({24, 24}, 19), Hex(0xFFFFFF));
    Fill(b, Circle({24, 24}, 15), Radial({20, 18}, 20, {{0, Hex(0xFF6A5A)}, {1, Hex(0xE0151C)}}));
    Fill(b, Ellipse({20, 17}, {6, 3.5f}), Rgba{1, 1, 1, 0.6f}, 1.5f);
    return art;
}

// The cover of a signed day: the card darkens and a green seal with a tick sits on it.
Art PaintSigned() {
    Art art{Bitmap(190, 230)};
    Bitmap& b = art.bitmap;
    Fill(b, RoundRect({2, 2}, {188, 228}, 22), Rgba{0.1f, 0.05f, 0.15f, 0.55f});
    Vec2 c{95, 112};
    Fill(b, Circle(c, 50), Hex(0x2FB855, 0.95f));
    Fill(b, Outline(Circle(c, 42), 3), Hex(0xFFFFFF, 0.9f));
    Fill(b, Capsule({72, 112}, {88, 128}, 7), Hex(0xFFFFFF));
    Fill(b, Capsule({88, 128}, {120, 94}, 7), Hex(0xFFFFFF));
    return art;
}

}  // namespace

void AddMeiRiArt(PainterTable& t) {
    t["icon/meiri_tixian"] = [](const GlyphSource& g) { return PaintTiXian(g); };
    t["icon/qiandao"] = [](const GlyphSource& g) { return PaintQianDao(g); };
    t["icon/fenhong"] = [](const GlyphSource& g) { return PaintFenHong(g); };
    t["ui/red_dot"] = [](auto&) { return PaintRedDot(); };
    t["ui/signed"] = [](auto&) { return PaintSigned(); };
}

}  // namespace desktop::art
