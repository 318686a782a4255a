// UTF-8 <-> UTF-16: what Java receives and what comes back, including what modified UTF-8
// would break (characters outside the BMP, NUL) and what is not text at all.
#include <gtest/gtest.h>

#include "platform/jni/Utf16.h"

namespace plat::jni {
namespace {

using namespace std::string_literals;

TEST(Utf16, TextRoundTripsThroughUtf16) {
    const struct {
        std::string utf8;
        std::u16string utf16;
    } cases[] = {
        {"", u""},
        {"suss", u"suss"},
        {"微信名：星星", u"微信名：星星"},
        {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},  // 😀, a surrogate pair
        {"a\0b"s, u"a\0b"s},                    // NUL stays one character
        {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},  // the last code point
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(Utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(Utf16, WhatIsNotTextBecomesTheReplacementCharacter) {
    const struct {
        std::string bytes;
        std::u16string utf16;
    } cases[] = {
        {"a\xFF" "b", u"a\xFFFD" "b"},
        {"\xC0\x80", u"\xFFFD\xFFFD"},          // the overlong NUL of modified UTF-8
        {"\xED\xA0\xBD\xED\xB8\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD\xFFFD\xFFFD"},  // 😀 as modified UTF-8 writes it
        {"\xE4\xB8", u"\xFFFD\xFFFD"},           // cut short
        {"\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},  // past U+10FFFF
    };
    for (const auto& c : cases) EXPECT_EQ(Utf8ToUtf16(c.bytes), c.utf16);
    EXPECT_EQ(Utf16ToUtf8(u"x\xD800y"), "x\xEF\xBF\xBDy");  // a lone surrogate
    EXPECT_EQ(Utf16ToUtf8(u"\xDE00"), "\xEF\xBF\xBD");
}

}  // namespace
}  // namespace plat::jni
