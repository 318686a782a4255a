// Text images: the integer blend of a text's pieces gives what the float rule gave (the
// pixel pairs of every alpha against every alpha, several opacities, pieces hanging over
// any edge), a screen's text variants keep their faces, so their glyphs stay cached, and the
// font file's pages a new text touched are let go when their time comes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "desktop/FontBook.h"
#include "desktop/Paint.h"
#include "desktop/TextImage.h"

namespace {

using desktop::SurfacePtr;

SurfacePtr MakeSurface(int w, int h) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

Uint32& At(SDL_Surface& s, int x, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + y * s.pitch)[x];
}

// Straight-alpha "over" in floats, as the text images were blended before.
void FloatBlend(SDL_Surface& dst, SDL_Surface& src, int x, int y, float opacity) {
    for (int sy = 0; sy < src.h; ++sy) {
        for (int sx = 0; sx < src.w; ++sx) {
            int dx = x + sx, dy = y + sy;
            if (dx < 0 || dx >= dst.w || dy < 0 || dy >= dst.h) continue;
            Uint32 s = At(src, sx, sy), d = At(dst, dx, dy);
            float sa = ((s >> 24) & 0xFF) / 255.0f * opacity;
            if (sa <= 0) continue;
            float da = ((d >> 24) & 0xFF) / 255.0f * (1 - sa);
            float out = sa + da;
            auto channel = [&](int shift) {
                float sc = ((s >> shift) & 0xFF) / 255.0f, dc = ((d >> shift) & 0xFF) / 255.0f;
                return static_cast<Uint32>(paint::ToByte((sc * sa + dc * da) / out));
            };
            At(dst, dx, dy) = (static_cast<Uint32>(paint::ToByte(out)) << 24) | (channel(16) << 16) |
                              (channel(8) << 8) | channel(0);
        }
    }
}

int LargestChannelGap(Uint32 a, Uint32 b) {
    int gap = 0;
    for (int shift = 0; shift < 32; shift += 8) gap = std::max(gap, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return gap;
}

// Every source alpha (x) over every destination alpha (y), colours varying along both.
void FillPairs(SDL_Surface& src, SDL_Surface& dst) {
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 256; ++x) {
            Uint32 a = Uint32(x), b = Uint32(y);
            At(src, x, y) = (a << 24) | (((x * 7 + y) & 0xFF) << 16) | (((y * 13) & 0xFF) << 8) | ((255 - x) & 0xFF);
            At(dst, x, y) = (b << 24) | (((x * 3 + y * 5) & 0xFF) << 16) | ((x & 0xFF) << 8) | ((y * 11 + 40) & 0xFF);
        }
    }
}

TEST(TextImageBlend, MatchesTheFloatRuleExactlyWhereNothingMixesAndWithinOneLevelElsewhere) {
    for (float opacity : {1.0f, 0.75f, 0.5f, 0.3f, 0.01f, 0.0f}) {
        SCOPED_TRACE(opacity);
        SurfacePtr src = MakeSurface(256, 256), fast = MakeSurface(256, 256), reference = MakeSurface(256, 256);
        FillPairs(*src, *fast);
        FillPairs(*src, *reference);
        desktop::BlendSurface(*fast, *src, 0, 0, opacity);
        FloatBlend(*reference, *src, 0, 0, opacity);
        int mixedOff = 0;
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                Uint32 got = At(*fast, x, y), want = At(*reference, x, y);
                // A see-through source, a transparent destination at full opacity and an
                // opaque source at full opacity come out exactly as before.
                bool nothingMixes = x == 0 || (opacity == 1 && (y == 0 || x == 255));
                if (nothingMixes) {
                    ASSERT_EQ(got, want) << "source alpha " << x << ", destination alpha " << y;
                } else {
                    ASSERT_LE(LargestChannelGap(got, want), 1) << "source alpha " << x << ", destination alpha " << y;
                    mixedOff += got != want;
                }
            }
        }
        // Only where the float rounding lands next to a half level: at full opacity 4 pairs
        // of the 65,536, at 0.75 under 900.
        EXPECT_LT(mixedOff, 256 * 256 / 50);
    }
}

TEST(TextImageBlend, PiecesHangingOverAnyEdgeBlendOnlyTheirInsidePart) {
    SurfacePtr src = MakeSurface(256, 256), pairs = MakeSurface(256, 256);
    FillPairs(*src, *pairs);
    for (auto [x, y] : {std::pair{-200, -30}, {100, 180}, {-20, 250}, {255, -255}, {300, 0}, {0, -256}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        SurfacePtr fast = MakeSurface(120, 90), reference = MakeSurface(120, 90);
        for (int py = 0; py < 90; ++py) {
            for (int px = 0; px < 120; ++px) At(*fast, px, py) = At(*reference, px, py) = At(*pairs, 255 - px, py);
        }
        desktop::BlendSurface(*fast, *src, x, y);
        FloatBlend(*reference, *src, x, y, 1);
        for (int py = 0; py < 90; ++py) {
            for (int px = 0; px < 120; ++px) ASSERT_LE(LargestChannelGap(At(*fast, px, py), At(*reference, px, py)), 1);
        }
    }
}

// What a panel renders again and again at rest: a count-up with its outline and the balance
// beside it, each reading measured for the layout in design units (texts that stay the same
// are kept as images and never come back here).
TEST(TextImageFonts, AScreensVariantsKeepTheirFacesThroughACountUp) {
    desktop::FontBook fonts;
    if (!fonts.Available()) GTEST_SKIP() << "no CJK font installed";
    desktop::TextStyle countUp;
    countUp.pixelSize = 48;
    countUp.bold = true;
    countUp.outline = 2;
    desktop::TextStyle balance;
    balance.pixelSize = 21;
    auto reading = [&](int i) {
        std::string amount = "0." + std::to_string(1000 + i * 37);
        EXPECT_NE(desktop::RenderTextImage(fonts, amount, countUp), nullptr);
        EXPECT_NE(desktop::RenderTextImage(fonts, "余额 <color=#ffd54a>" + amount + "</color> 元", balance), nullptr);
        EXPECT_GT(fonts.MeasureWidth(amount, 30, true), 0);
    };
    reading(0);
    const std::size_t afterFirst = fonts.FacesSized();
    for (int i = 1; i < 20; ++i) reading(i);
    EXPECT_EQ(fonts.FacesSized(), afterFirst);

    // Idle faces close, but the last one asked for stays open.
    fonts.CloseUnusedSince(SDL_GetTicks64() + 1);
    EXPECT_GT(fonts.MeasureWidth("0.1", 30, true), 0);
    EXPECT_EQ(fonts.FacesSized(), afterFirst);
    EXPECT_NE(desktop::RenderTextImage(fonts, "0.1", balance), nullptr);
    EXPECT_EQ(fonts.FacesSized(), afterFirst + 1);
}

// Kilobytes of the font file this process holds, from its mappings in /proc/self/smaps.
long FontFileResidentKb(const std::string& fontPath) {
    std::error_code ec;
    const std::string path = std::filesystem::canonical(fontPath, ec).string();  // as the kernel names it
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inFont = false;
    long kb = 0;
    while (std::getline(smaps, line)) {
        if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < line.find(' ')) {
            inFont = line.size() >= path.size() && line.compare(line.size() - path.size(), path.size(), path) == 0;
        } else if (inFont && line.rfind("Rss:", 0) == 0) {
            std::istringstream(line.substr(4)) >> kb;
            if (kb > 0) return kb;
        }
    }
    return 0;
}

TEST(TextImageFonts, TheFilesPagesANewTextTouchedGoOnceTheirTimeHasCome) {
    desktop::FontBook fonts;
    if (!fonts.Available()) GTEST_SKIP() << "no CJK font installed";
    fonts.ReleasePages();
    ASSERT_EQ(FontFileResidentKb(fonts.Path()), 0);
    desktop::TextStyle line;
    line.pixelSize = 16;
    const std::uint64_t drawnAt = SDL_GetTicks64();
    EXPECT_NE(desktop::RenderTextImage(fonts, "微信用户【周卉】成功提取200元奖金", line), nullptr);
    EXPECT_GT(FontFileResidentKb(fonts.Path()), 0);
    fonts.ReleasePagesTouchedBefore(drawnAt, 1000);  // too soon: kept for the texts that follow
    EXPECT_GT(FontFileResidentKb(fonts.Path()), 0);
    fonts.ReleasePagesTouchedBefore(SDL_GetTicks64() + 1000, 1000);
    EXPECT_EQ(FontFileResidentKb(fonts.Path()), 0);
}

}  // namespace
