// The wallet's sprites: the selected withdrawal tier, the WeChat panel's withdraw button
// (on while the agreement is ticked, grey otherwise) and the winner marquee's strip.
#include "desktop/ArtPainters.h"

namespace desktop::art {

using namespace paint;

namespace {

Art PaintSelectedTier() {
    Art art{Bitmap(192, 128)};
    Bitmap& b = art.bitmap;
    GlossyBody(b, {6, 6}, {186, 118}, 22, MakeTone(0xFFE9A0, 0xF7B733, 0xB86B00), 6);
    Fill(b, Outline(RoundRect({8, 8}, {184, 112}, 20), 3), Hex(0xFFF6D8));
    art.left = art.right = 40;
    art.top = art.bottom = 36;
    return art;
}

Art PaintMarqueeStrip() {
    Art art{Bitmap(256, 64)};
    Bitmap& b = art.bitmap;
    Shape pill = RoundRect({2, 2}, {254, 62}, 30);
    Fill(b, pill, Linear({0, 2}, {0, 62}, {{0, Rgba{0.55f, 0.08f, 0.12f, 0.82f}}, {1, Rgba{0.32f, 0.03f, 0.08f, 0.82f}}}));
    Fill(b, Outline(Grow(pill, -1), 2), Rgba{1, 0.85f, 0.45f, 0.55f});
    art.left = art.right = 34;
    art.top = art.bottom = 30;
    return art;
}

}  // namespace

void AddWalletArt(PainterTable& t) {
    t["wallet/tier_on"] = [](auto&) { return PaintSelectedTier(); };
    t["Image/txtrue"] = [](auto&) { return PaintButton(MakeTone(0x98F09A, 0x2FC457, 0x117A31)); };
    t["Image/txfalse"] = [](auto&) { return PaintButton(MakeTone(0xEEF0F4, 0xB4B9C4, 0x6C7180)); };
    t["wallet/marquee"] = [](auto&) { return PaintMarqueeStrip(); };
}

}  // namespace desktop::art
