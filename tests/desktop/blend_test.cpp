// The software renderer's own blending: the vector loops (eight pixels at a time where the
// processor can, then four) and the one-pixel rule agree, ends are exact, and rows of any
// width (the tails the vector loops leave) are done alike.
#include "desktop/Blend.h"

#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

using desktop::blend::Div255;
using desktop::blend::Tint;

std::uint32_t Channel(std::uint32_t p, int shift) { return (p >> shift) & 0xFF; }

// The rule written out per channel: the source times the tint, over the destination.
std::uint32_t Reference(std::uint32_t s, std::uint32_t d, Tint t) {
    std::uint32_t a = Div255(Channel(s, 24) * t.a), rest = 255 - a;
    std::uint32_t out = (a + Div255(Channel(d, 24) * rest)) << 24;
    const std::uint8_t mods[3] = {t.r, t.g, t.b};
    for (int k = 0; k < 3; ++k) {
        int shift = 16 - 8 * k;
        std::uint32_t c = Div255(Channel(s, shift) * mods[k]);
        out |= Div255(c * a + Channel(d, shift) * rest) << shift;
    }
    return out;
}

TEST(Blend, DivisionBy255RoundsToNearestOverItsWholeRange) {
    for (std::uint32_t x = 0; x <= 255 * 255; ++x) ASSERT_EQ(Div255(x), (x * 2 + 255) / 510) << x;
}

TEST(Blend, PicturesAndFillsFollowThePerPixelRuleAtEveryRowWidth) {
    std::mt19937 random(7);
    const Tint tints[] = {{}, {255, 255, 255, 128}, {230, 60, 56, 255}, {10, 200, 90, 77}, {0, 0, 0, 0}};
    for (const Tint& tint : tints) {
        for (int width = 1; width <= 21; ++width) {
            std::vector<std::uint32_t> src(width * 2), dst(width * 2), want(width * 2);
            for (auto& p : src) p = random();
            for (auto& p : dst) p = random() | 0xFF000000u;
            for (std::size_t i = 0; i < dst.size(); ++i) want[i] = tint.a == 0 ? dst[i] : Reference(src[i], dst[i], tint);
            desktop::blend::Over({dst.data(), width}, {src.data(), width}, width, 2, tint);
            EXPECT_EQ(dst, want) << "over, width " << width << ", tint alpha " << int(tint.a);

            std::uint32_t solid = (std::uint32_t{tint.a} << 24) | (std::uint32_t{tint.r} << 16) | (std::uint32_t{tint.g} << 8) | tint.b;
            for (std::size_t i = 0; i < dst.size(); ++i) want[i] = tint.a == 0 ? dst[i] : Reference(solid, dst[i], {});
            desktop::blend::Fill({dst.data(), width}, width, 2, tint);
            EXPECT_EQ(dst, want) << "fill, width " << width << ", alpha " << int(tint.a);
        }
    }
}

TEST(Blend, FullCoverGivesTheSourceAndNoneLeavesTheDestination) {
    std::vector<std::uint32_t> dst(6, 0xFF123456u);
    const std::vector<std::uint32_t> src = {0xFFABCDEFu, 0x00ABCDEFu, 0xFFABCDEFu, 0x00FFFFFFu, 0xFF000000u, 0x00000000u};
    desktop::blend::Over({dst.data(), 6}, {src.data(), 6}, 6, 1, {});
    EXPECT_EQ(dst, (std::vector<std::uint32_t>{0xFFABCDEFu, 0xFF123456u, 0xFFABCDEFu, 0xFF123456u, 0xFF000000u, 0xFF123456u}));
    // A stride wider than the rows drawn: what lies beyond them stays.
    std::vector<std::uint32_t> wide(8, 0xFF000000u);
    desktop::blend::Fill({wide.data(), 4}, 3, 2, {255, 255, 255, 255});
    EXPECT_EQ(wide, (std::vector<std::uint32_t>{0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                                0xFFFFFFFFu, 0xFF000000u}));
    // Also where a row's end goes through the vector loops (eleven of a stride of sixteen),
    // blended or filled at half.
    for (bool fill : {false, true}) {
        std::vector<std::uint32_t> rows(32, 0xFF000000u), picture(32, 0xFFFFFFFFu);
        if (fill) {
            desktop::blend::Fill({rows.data(), 16}, 11, 2, {255, 255, 255, 128});
        } else {
            desktop::blend::Over({rows.data(), 16}, {picture.data(), 16}, 11, 2, {255, 255, 255, 128});
        }
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i], i % 16 < 11 ? 0xFF808080u : 0xFF000000u) << (fill ? "fill" : "over") << ", pixel " << i;
        }
    }
}

}  // namespace
