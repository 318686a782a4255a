/*
 * Checks how rich text becomes drawable spans: ParseMarkup yields lines, each a row of spans
 * carrying text, colour, boldness and size. Its text is also held against the toolkit's
 * StripMarkup, because measuring and drawing must agree on which characters are tags. Colour
 * values are tested on their own through ParseColor.
 */
#include <gtest/gtest.h>

#include "desktop/Markup.h"
#include "toolkit/Components.h"

namespace {

using desktop::ParseMarkup;
using desktop::TextLine;

const tk::Color kWhite = tk::Color::White();
const tk::Color kRed = tk::Color::Rgb(255, 0, 0);

TEST(Markup, SplitsColouredSpansAndLinesLikeTheGameWritesThem) {
    auto lines = ParseMarkup("提现<color=red>0.3</color>元\n<color=#07C060>已到账</color>", kWhite, false);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], (TextLine{{"提现", kWhite}, {"0.3", kRed}, {"元", kWhite}}));
    EXPECT_EQ(lines[1], (TextLine{{"已到账", tk::Color::Rgb(0x07, 0xC0, 0x60)}}));
}

TEST(Markup, NestingBoldSizeAndAlphaColours) {
    auto lines = ParseMarkup("<b>a<color=#FF000080>b<size=60>c</size></color></b>d", kWhite, false);
    ASSERT_EQ(lines.size(), 1u);
    tk::Color halfRed = tk::Color::Rgb(255, 0, 0, 0x80);
    // Styles stack and unwind: c keeps the bold and half-transparent red of the tags around it and
    // adds size 60, while d, after every closing tag, is back to plain white.
    EXPECT_EQ(lines[0], (TextLine{{"a", kWhite, true}, {"b", halfRed, true}, {"c", halfRed, true, 60}, {"d", kWhite}}));
}

TEST(Markup, WhatIsDrawnIsWhatIsMeasured) {
    // Unknown tags and broken ones stay as text; an unreadable colour keeps the colour around it;
    // stray closing tags change nothing.
    for (const char* text : {"a <i>b</i> c", "x < y > z", "<color=nonsense>q</color>", "</color>r", "<color=red", "50%<b>"}) {
        std::string drawn;
        for (auto& line : ParseMarkup(text, kWhite, false)) {
            for (auto& span : line) drawn += span.text;
        }
        EXPECT_EQ(drawn, tk::StripMarkup(text)) << text;
    }
    EXPECT_EQ(ParseMarkup("<color=nonsense>q</color>", kRed, false)[0][0].color, kRed);
}

TEST(Markup, ColourValues) {
    EXPECT_EQ(desktop::ParseColor("yellow"), tk::Color::Rgb(255, 255, 0));
    EXPECT_EQ(desktop::ParseColor("ORANGE"), tk::Color::Rgb(255, 165, 0));
    EXPECT_EQ(desktop::ParseColor("\"green\""), tk::Color::Rgb(0, 128, 0));
    // Short form doubles each digit: F80 reads as FF8800, which is 255, 136, 0.
    EXPECT_EQ(desktop::ParseColor("#F80"), tk::Color::Rgb(255, 136, 0));
    EXPECT_EQ(desktop::ParseColor("#12345678"), tk::Color::Rgb(0x12, 0x34, 0x56, 0x78));
    EXPECT_EQ(desktop::ParseColor("#12345"), std::nullopt);
    EXPECT_EQ(desktop::ParseColor("#GG0000"), std::nullopt);
    EXPECT_EQ(desktop::ParseColor(""), std::nullopt);
}

}  // namespace
