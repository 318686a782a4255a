// Number and date texts: the forms the game shows and stores, case by case.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Format.h"

namespace plat::text {
namespace {

// Runs the number and date functions of plat::text over tables of inputs and compares each text or
// parsed value exactly. Fixed writes a given number of decimals, General the shortest form or a
// limited number of significant digits, and the parsers take a whole text or give back a fallback
// or an empty result. The tables are walked with EXPECT, so one failing row does not hide the rows
// after it, and the streamed value tells which row failed. The tests share no state and can run in
// any order.
struct FixedCase {
    double value;
    int decimals;
    const char* expected;
};

// Two roundings follow each other: first to fifteen significant digits, then to the wanted
// decimals with ties going away from zero. The double nearest 1.005 lies just below it, but
// fifteen digits read 1.00500000000000, so the second step sees a tie and gives 1.01. For
// 123456789012345678 the first step alone shows: digits past the fifteenth become zeros.
TEST(FormatFixed, DoubleRoundsFifteenDigitsThenHalfAwayFromZero) {
    const FixedCase cases[] = {
        {0.0, 2, "0.00"},
        {-0.0, 2, "0.00"},
        {-0.004, 2, "0.00"},  // rounds to zero: no sign
        {66.0, 2, "66.00"},
        {2.675, 2, "2.68"},  // the double lies below 2.675; fifteen digits read 2.675
        {1.005, 2, "1.01"},
        {-1.005, 2, "-1.01"},
        {0.005, 2, "0.01"},
        {0.004999, 2, "0.00"},
        {0.125, 2, "0.13"},
        {0.12499999999999999, 2, "0.13"},  // one step below 0.125 still reads 0.125000000000000
        {9.995, 2, "10.00"},
        {-2.5, 0, "-3"},
        {0.999, 0, "1"},
        {1.5, 1, "1.5"},
        {0.1234, 3, "0.123"},
        {0.0001, 3, "0.000"},
        {123456789.125, 2, "123456789.13"},
        {1e20, 2, "100000000000000000000.00"},
        {123456789012345678.0, 0, "123456789012346000"},
        {-99999.995, 2, "-100000.00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Fixed(c.value, c.decimals), c.expected) << c.value << " with " << c.decimals;
    }
}

// The argument type picks the precision, so a float must not be widened to double on the way in.
// 1.005f is about 1.00499999523; seven digits read 1.005000 and give 1.01, while fifteen digits
// would leave it below the tie and give 1.00. 16777216 has eight digits, so its last one is
// rounded away to 16777220.
TEST(FormatFixed, FloatRoundsSevenDigitsFirst) {
    struct Case {
        float value;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {0.1f + 0.2f, 2, "0.30"}, {1.005f, 2, "1.01"},       {99.99f, 2, "99.99"},
        {66.0f, 2, "66.00"},      {16777216.0f, 2, "16777220.00"}, {-0.001f, 2, "0.00"},
        {0.1234f, 3, "0.123"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Fixed(c.value, c.decimals), c.expected) << c.value;
    }
}

TEST(FormatFixed, NonFiniteValuesHaveNames) {
    EXPECT_EQ(Fixed(std::numeric_limits<double>::quiet_NaN(), 2), "NaN");
    EXPECT_EQ(Fixed(std::numeric_limits<double>::infinity(), 2), "Infinity");
    EXPECT_EQ(Fixed(-std::numeric_limits<float>::infinity(), 2), "-Infinity");
}

// The sign does not count towards the width, so -5 becomes -05, and longer numbers are never cut.
// The smallest int has no positive counterpart in int, so code that negates the value before
// writing its digits would overflow on that row.
TEST(FormatTwoDigits, PadsToTwoDigitsAfterTheSign) {
    const std::pair<int, const char*> cases[] = {
        {0, "00"},    {5, "05"},     {59, "59"},     {123, "123"},
        {-5, "-05"}, {-123, "-123"}, {std::numeric_limits<int>::min(), "-2147483648"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(TwoDigits(value), expected) << value;
    }
}

// The text holds just enough digits to read back as the same double, which is why 35 * 0.01 and 35
// / 100.0 differ: they are neighbouring doubles. The rows also pin where the exponent form begins:
// 1e16 and 0.0001 are still plain, 1e17 and 0.00001 are not. Exponents have at least two digits,
// and negative zero loses its sign.
TEST(FormatGeneral, DoubleIsShortestRoundTrip) {
    const std::pair<double, const char*> cases[] = {
        {0.3, "0.3"},
        {12.0, "12"},
        {1100.5, "1100.5"},
        {-60.0, "-60"},
        {0.0, "0"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.30000000000000004"},
        {35 * 0.01, "0.35000000000000003"},
        {35 / 100.0, "0.35"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.5e-7, "1.5E-07"},
        {1e15, "1000000000000000"},
        {1e16, "10000000000000000"},
        {1e17, "1E+17"},
        {1e20, "1E+20"},
        {1.5e20, "1.5E+20"},
        {123456789012345680.0, "1.2345678901234568E+17"},
        {1e100, "1E+100"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {5e-324, "5E-324"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(General(value), expected) << expected;
    }
}

// With a limit of fifteen the value is rounded to that many significant digits and trailing zeros
// are dropped, so 0.30000000000000004 becomes 0.3. The limit also moves the switch to the exponent
// form: 1e15 needs sixteen digits and turns into 1E+15, though it is written plainly without a
// limit.
TEST(FormatGeneral, SignificantDigitLimitHidesBinaryTails) {
    EXPECT_EQ(General(35 * 0.01, 15), "0.35");
    EXPECT_EQ(General(0.1 + 0.2, 15), "0.3");
    EXPECT_EQ(General(1100.5, 15), "1100.5");
    EXPECT_EQ(General(1e15, 15), "1E+15");
    EXPECT_EQ(General(123456789012.5, 15), "123456789012.5");
    EXPECT_EQ(General(2.0 / 3.0, 15), "0.666666666666667");
}

// 123456789 is not a float; the nearest one is 123456792, and eight digits are enough to identify
// it, so the text is 12345679 with a zero filled in. The exponent form starts earlier than for
// doubles, as 1e9f shows.
TEST(FormatGeneral, FloatIsShortestRoundTripOfTheFloat) {
    const std::pair<float, const char*> cases[] = {
        {0.3f, "0.3"},           {0.1f + 0.2f, "0.3"},       {1.1f, "1.1"},
        {12.0f, "12"},           {1e7f, "10000000"},         {123456789.0f, "123456790"},
        {1e9f, "1E+09"},         {0.00001f, "1E-05"},        {-2.5f, "-2.5"},
        {16777216.0f, "16777216"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(General(value), expected) << expected;
    }
}

TEST(FormatDateTime, WritesFixedWidths) {
    EXPECT_EQ(FormatDateTime(MakeDateTime(2024, 1, 5, 9, 5, 7)), "2024-01-05 09:05:07");
    EXPECT_EQ(FormatDateTime(MakeDateTime(1, 1, 1)), "0001-01-01 00:00:00");
    EXPECT_EQ(FormatDate(MakeDateTime(2024, 12, 31, 23, 59, 59)), "2024-12-31");
}

TEST(ParseDateTime, AcceptsOnlyTheExactFormOfARealMoment) {
    const auto parsed = ParseDateTime("2024-02-29 23:59:58");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, MakeDateTime(2024, 2, 29, 23, 59, 58));
    // The text carries no weekday, so the parser must work it out from the date. A 4 for Thursday
    // fits a count with Sunday as 0.
    EXPECT_EQ(parsed->dayOfWeek, 4);  // a Thursday

    // The rows cover missing zero padding, a wrong separator, hour 24, minute 60, surrounding or
    // extra characters, a missing time, year 0, month 13 and, in the last one, a letter O in place
    // of a zero. 2023 has no 29 February, unlike the leap year accepted above.
    for (const char* bad : {"", "2023-02-29 00:00:00", "2024-1-5 09:05:07", "2024-01-05T09:05:07",
                            "2024-01-05 24:00:00", "2024-01-05 09:60:00", " 2024-01-05 09:05:07",
                            "2024-01-05 09:05:07.123", "2024-01-05", "0000-01-01 00:00:00",
                            "2024-13-01 00:00:00", "2O24-01-05 09:05:07"}) {
        EXPECT_FALSE(ParseDateTime(bad)) << bad;
    }
}

TEST(ParseDate, AcceptsOnlyRealDays) {
    EXPECT_EQ(ParseDate("2024-03-01"), MakeDateTime(2024, 3, 1));
    for (const char* bad : {"2024-3-1", "2024-02-30", "2024-03-01 00:00:00", "24-03-01", "2024/03/01"}) {
        EXPECT_FALSE(ParseDate(bad)) << bad;
    }
}

// Blanks around the number are skipped, but not blanks inside it, and one sign is allowed. The
// fallback -1 is the expected value of no readable row, so a refusal cannot pass for a number.
// 2147483648 is one above the int range and gives the fallback instead of wrapping round.
TEST(ParseInt, WholeTextOrDefault) {
    const std::pair<const char*, int> cases[] = {
        {"12", 12},       {" 12 ", 12},     {"+7", 7},         {"-7", -7},
        {"0", 0},         {"-2147483648", std::numeric_limits<int>::min()},
        {"1.5", -1},      {"", -1},         {"  ", -1},        {"abc", -1},
        {"12abc", -1},    {"2147483648", -1}, {"+-1", -1},     {"0x10", -1},
        {"1 2", -1},      {"--1", -1},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(ParseInt(input, -1), expected) << '"' << input << '"';
    }
    EXPECT_EQ(ParseInt64("-8584975396854775808", 0), -8'584'975'396'854'775'807LL - 1);
    // One above the largest 64-bit value, so the fallback 5 comes back.
    EXPECT_EQ(ParseInt64("9223372036854775808", 5), 5);
}

// A sign, a point at either end and an exponent are accepted; names, hexadecimal, suffixes and a
// decimal comma are not. 1e50 is well formed but beyond the float range, and it yields the
// fallback rather than infinity.
TEST(ParseFloat, PlainDecimalNumbersOnly) {
    const std::pair<const char*, float> cases[] = {
        {"1.5", 1.5f},  {" 2.5 ", 2.5f}, {"-0.25", -0.25f}, {"+3", 3.0f},  {"1e3", 1000.0f},
        {".5", 0.5f},   {"5.", 5.0f},    {"66.66", 66.66f},
        {"nan", -1.0f}, {"inf", -1.0f},  {"Infinity", -1.0f}, {"1e50", -1.0f}, {"1,5", -1.0f},
        {"", -1.0f},    {"0x1p3", -1.0f}, {"1.5f", -1.0f},  {"e5", -1.0f},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(ParseFloat(input, -1.0f), expected) << '"' << input << '"';
    }
    EXPECT_EQ(ParseDouble("0.30000000000000004", 0), 0.1 + 0.2);
}

}  // namespace
}  // namespace plat::text
