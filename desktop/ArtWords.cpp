// Drawn praise words: glyphs from the game font with a thick dark outline, a white inner
// rim, a vertical gradient fill and a drop shadow. Without a font the word is a burst of
// stars of the same colours, so the moment still reads.
#include <algorithm>

#include "desktop/ArtPainters.h"

namespace desktop::art {

using namespace paint;

namespace {

struct WordLook {
    const char* word;
    std::uint32_t top, bottom, outline;
};

constexpr int kWidth = 720, kHeight = 220;

Art PaintWord(const WordLook& look, const GlyphSource& glyphs) {
    Art art{Bitmap(kWidth, kHeight)};
    Bitmap& b = art.bitmap;
    const int thick = 13, rim = 4;
    // The largest size whose outlined word fits the width.
    int px = 132;
    Mask outer = glyphs(look.word, px, thick);
    while (outer.width > kWidth - 24 && px > 40) {
        px = px * (kWidth - 24) / outer.width;
        outer = glyphs(look.word, px, thick);
    }
    if (outer.width == 0) {
        for (int i = 0; i < 3; ++i) {
            Vec2 c{kWidth / 2.0f + (i - 1) * 150.0f, kHeight / 2.0f};
            Shape star = Star(c, i == 1 ? 90 : 60, i == 1 ? 38 : 25, 5, 0, 6);
            Fill(b, Grow(star, 8), Hex(look.outline));
            Fill(b, star, Linear({0, c.y - 90}, {0, c.y + 90}, {{0, Hex(look.top)}, {1, Hex(look.bottom)}}));
        }
        return art;
    }
    Mask middle = glyphs(look.word, px, rim);
    Mask face = glyphs(look.word, px, 0);
    Vec2 at{(kWidth - outer.width) / 2.0f, (kHeight - outer.height) / 2.0f};
    Vec2 midAt{at.x + thick - rim, at.y + thick - rim}, faceAt{at.x + thick, at.y + thick};
    Mask shadow = Blur(outer, 4);
    FillMask(b, shadow, {at.x - 8, at.y - 8 + 9}, Solid(Rgba{0, 0, 0, 1}), 0.5f);  // the blur grew it by 8
    FillMask(b, outer, at, Solid(Hex(look.outline)));
    FillMask(b, middle, midAt, Solid(Hex(0xFFFFFF)));
    // Candy lettering: a light upper half, a sharp step to the strong colour, darker below.
    float top = faceAt.y + face.height * 0.22f, bottom = faceAt.y + face.height * 0.82f;
    Rgba light = Hex(look.top), strong = Hex(look.bottom);
    FillMask(b, face, faceAt,
             Linear({0, top}, {0, bottom},
                    {{0, light}, {0.47f, Mix(light, strong, 0.35f)}, {0.53f, strong}, {1, Darker(strong, 0.2f)}}));
    return art;
}

}  // namespace

void AddWordArt(PainterTable& t) {
    t["ui/great"] = [](const GlyphSource& g) { return PaintWord({"GREAT!", 0xFFF7A8, 0xFFA000, 0x7A2E00}, g); };
    t["ui/amazing"] = [](const GlyphSource& g) { return PaintWord({"AMAZING!", 0xC8FFD2, 0x12C254, 0x0B4A26}, g); };
    t["ui/unbelievable"] = [](const GlyphSource& g) { return PaintWord({"UNBELIEVABLE!", 0xA8ECFF, 0x2A7BFF, 0x141C6E}, g); };
    t["ui/excellent"] = [](const GlyphSource& g) { return PaintWord({"EXCELLENT!", 0xFFB3D9, 0xD21BFF, 0x4A0066}, g); };
}

}  // namespace desktop::art
