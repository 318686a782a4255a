// Text layout for panels: lines break within the text's rectangle (between words, between
// Chinese characters, never before closing punctuation), the block sits where the two
// alignments put it, and <size=N> spans grow their line.
#include <gtest/gtest.h>

#include <algorithm>

#include "desktop/FontBook.h"
#include "desktop/Screenshot.h"
#include "desktop/TextImage.h"
#include "toolkit/Components.h"
#include "toolkit/Scene.h"

namespace {

struct Box {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool Empty() const { return x1 < 0; }
};

// Where the shot's bright green pixels are.
Box GreenBox(SDL_Surface& s) {
    Box b;
    for (int y = 0; y < s.h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
        for (int x = 0; x < s.w; ++x) {
            Uint8 r, g, bl;
            SDL_GetRGB(row[x], s.format, &r, &g, &bl);
            if (g > 160 && r < 90 && bl < 90) {
                b.x0 = std::min(b.x0, x), b.x1 = std::max(b.x1, x);
                b.y0 = std::min(b.y0, y), b.y1 = std::max(b.y1, y);
            }
        }
    }
    return b;
}

desktop::TextStyle Style(int wrapWidth) {
    desktop::TextStyle style;
    style.pixelSize = 40;
    style.wrapWidth = wrapWidth;
    return style;
}

TEST(TextLayout, LinesBreakBetweenWordsAndCharactersAndKeepClosingMarksWithTheirWord) {
    desktop::FontBook fonts;
    if (!fonts.Available()) GTEST_SKIP() << "no CJK font installed";
    auto image = [&](const char* text, int wrap) { return desktop::RenderTextImage(fonts, text, Style(wrap)); };
    auto oneLine = image("一", 0);
    const int em = oneLine->w, lineHeight = oneLine->h;

    // Chinese breaks anywhere: six characters in three ems are two lines of three.
    auto six = image("一二三四五六", 3 * em + em / 2);
    EXPECT_EQ(six->h, 2 * lineHeight);
    EXPECT_LE(six->w, 3 * em + em / 2);
    // A closing comma never starts a line: it takes the character before it along.
    auto comma = image("一二三，", 3 * em + em / 4);
    EXPECT_EQ(comma->h, 2 * lineHeight);
    EXPECT_LT(comma->w, 3 * em);
    // Words stay whole and the space between them goes at the break.
    auto word = image("hello", 0);
    auto words = image("hello hello", word->w + em / 2);
    EXPECT_EQ(words->h, 2 * lineHeight);
    EXPECT_EQ(words->w, word->w);
    // A word wider than the line breaks between its letters; coloured spans keep their colour
    // across a break; explicit line ends stay.
    auto longWord = image("abcdefghijklmnopqrstuvwxyz", 4 * em);
    EXPECT_GE(longWord->h, 2 * lineHeight);
    EXPECT_LE(longWord->w, 4 * em);
    auto marked = image("提现<color=red>零点三元</color>\n已到账", 3 * em);
    EXPECT_EQ(marked->h, 3 * lineHeight);
    // Without a wrap width nothing breaks.
    EXPECT_EQ(image("一二三四五六", 0)->h, lineHeight);
}

TEST(TextLayout, SizeMarkupGrowsItsLine) {
    desktop::FontBook fonts;
    if (!fonts.Available()) GTEST_SKIP() << "no CJK font installed";
    auto plain = desktop::RenderTextImage(fonts, "余额一元", Style(0));
    auto sized = desktop::RenderTextImage(fonts, "余额<size=80>一</size>元", Style(0));
    EXPECT_GT(sized->h, plain->h * 3 / 2);
    EXPECT_GT(sized->w, plain->w);
}

TEST(TextLayout, WrappedTextStaysInItsRectangleWhereTheAlignmentsPutIt) {
    struct Case {
        tk::TextAlign align;
        tk::TextVerticalAlign vertical;
        bool wrap;
    };
    desktop::Screenshotter shooter({540, 960, {}});
    if (!shooter.GetRenderer()->Fonts().Available()) GTEST_SKIP() << "no CJK font installed";
    // A 400 × 600 rectangle centred on the screen: pixels 170..370 across, 330..630 down.
    constexpr int kLeft = 170, kRight = 370, kTop = 330, kBottom = 630;
    for (const Case& c : {Case{tk::TextAlign::Left, tk::TextVerticalAlign::Top, true},
                          Case{tk::TextAlign::Right, tk::TextVerticalAlign::Bottom, true},
                          Case{tk::TextAlign::Center, tk::TextVerticalAlign::Middle, true},
                          Case{tk::TextAlign::Center, tk::TextVerticalAlign::Middle, false}}) {
        tk::Scene scene;
        auto& canvas = scene.Root().AddChild("Canvas");
        canvas.localScale = {0.01f, 0.01f, 1};
        auto& label = canvas.AddChild("label");
        label.size = {400, 600};
        auto& text = label.AddComponent<tk::Text>();
        text.text = "<color=#00FF00>每日签到领红包，连续七天可以提现到微信零钱</color>";
        text.fontSize = 50;
        text.align = c.align;
        text.verticalAlign = c.vertical;
        text.wrap = c.wrap;
        Box box = GreenBox(*shooter.Render(scene));
        int align = static_cast<int>(c.align), vertical = static_cast<int>(c.vertical);
        SCOPED_TRACE(::testing::Message() << "align " << align << " vertical " << vertical << " wrap " << c.wrap);
        ASSERT_FALSE(box.Empty());
        if (!c.wrap) {
            EXPECT_LT(box.x0, kLeft);  // one long line, past both edges
            EXPECT_GT(box.x1, kRight);
            continue;
        }
        EXPECT_GE(box.x0, kLeft - 2);
        EXPECT_LE(box.x1, kRight + 2);
        EXPECT_GT(box.y1 - box.y0, 3 * 25);  // several lines of 25 pixels
        if (c.align == tk::TextAlign::Left) {
            EXPECT_LT(box.x0, kLeft + 8);
        }
        if (c.align == tk::TextAlign::Right) {
            EXPECT_GT(box.x1, kRight - 8);
        }
        if (c.vertical == tk::TextVerticalAlign::Top) {
            EXPECT_LT(box.y0, kTop + 12);
        }
        if (c.vertical == tk::TextVerticalAlign::Bottom) {
            EXPECT_GT(box.y1, kBottom - 12);
        }
        if (c.vertical == tk::TextVerticalAlign::Middle) {
            EXPECT_NEAR((box.y0 + box.y1) / 2, (kTop + kBottom) / 2, 12);
        }
    }
}

}  // namespace
