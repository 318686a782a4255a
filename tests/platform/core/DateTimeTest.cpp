// Tick arithmetic and the stored binary form of a local moment.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/DateTime.h"
#include "platform/core/Format.h"

namespace plat {
namespace {

using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;

// A tick is 100 nanoseconds, counted from 0001-01-01 00:00. The start of 2024 is 738,885 days
// later, and 738,885 × 864,000,000,000 ticks a day gives the number below.
TEST(Ticks, CountFromYearOneAndComeBack) {
    EXPECT_EQ(ToTicks(MakeDateTime(1, 1, 1)), 0);
    EXPECT_EQ(ToTicks(MakeDateTime(1970, 1, 1)), kUnixEpochTicks);
    EXPECT_EQ(ToTicks(MakeDateTime(2024, 1, 1)), 638'396'640'000'000'000);
    // LocalDateTime holds whole milliseconds, 10,000 ticks each, so its latest value falls 9,999
    // ticks short of the last tick.
    EXPECT_EQ(ToTicks(MakeDateTime(9999, 12, 31, 23, 59, 59, 999)), kMaxTicks - 9'999);

    // These dates try the leap rules: 2024 and 2000 have a 29 February, 1900 has none, so 1 March
    // 1900 directly follows the 28th.
    for (const auto& v : {MakeDateTime(2024, 2, 29, 13, 14, 15, 678), MakeDateTime(1, 1, 1),
                          MakeDateTime(1900, 3, 1), MakeDateTime(2000, 12, 31, 23, 59, 59, 999)}) {
        EXPECT_EQ(FromTicks(ToTicks(v)), v) << text::FormatDateTime(v);
    }
}

TEST(Ticks, DayOfWeekStartsSunday) {
    EXPECT_EQ(MakeDateTime(1, 1, 1).dayOfWeek, 1);       // Monday
    EXPECT_EQ(MakeDateTime(1970, 1, 1).dayOfWeek, 4);    // Thursday
    EXPECT_EQ(MakeDateTime(2024, 1, 7).dayOfWeek, 0);    // Sunday
    EXPECT_EQ(MakeDateTime(2024, 1, 6).dayOfWeek, 6);    // Saturday
}

TEST(Ticks, OutOfRangeFieldsAreClampedNotWrapped) {
    // Filled field by field, since the point is a date that does not exist. ToTicks pulls day 31
    // back to 30 and keeps 10:00, rather than running on into 1 May.
    LocalDateTime april31{2024, 4, 31, 10, 0, 0, 0, 0};
    EXPECT_FALSE(IsValid(april31));
    EXPECT_EQ(ToTicks(april31), ToTicks(MakeDateTime(2024, 4, 30, 10)));
    EXPECT_EQ(FromTicks(-5), MakeDateTime(1, 1, 1));
}

TEST(Ticks, SystemClockInstantsConvertExactly) {
    const auto epoch = std::chrono::system_clock::time_point{};
    EXPECT_EQ(TicksFromTimePoint(epoch), kUnixEpochTicks);
    // The fraction is a whole number of ticks (1,234,567), so nothing is lost on the way. A
    // remainder below 100 ns could not come back equal.
    const auto t = epoch + hours(24 * 365 * 54) + std::chrono::nanoseconds(123'456'700);
    EXPECT_EQ(TimePointFromTicks(TicksFromTimePoint(t)), t);
}

struct BinaryCase {
    const char* name;
    LocalDateTime local;
    seconds offset;
    std::int64_t expected;
};

TEST(BinaryMoment, StoresUtcTicksWithTheLocalFlag) {
    // The stored value is the UTC ticks plus bit 63, which makes it negative:
    // 638,396,640,000,000,000 − 2^63 is the first number. 08:00 at +8 is the same instant, so it
    // stores the same. Year one at +8 is 288,000,000,000 ticks before zero in UTC, and is kept as
    // 2^62 minus that amount under the flag.
    const BinaryCase cases[] = {
        {"new year, UTC", MakeDateTime(2024, 1, 1), seconds(0), -8'584'975'396'854'775'808},
        {"new year 08:00 at +8", MakeDateTime(2024, 1, 1, 8), hours(8), -8'584'975'396'854'775'808},
        {"year one at +8 wraps below the ceiling", MakeDateTime(1, 1, 1), hours(8),
         -4'611'686'306'427'387'904},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToBinaryLocal(c.local, c.offset), c.expected) << c.name;
        EXPECT_EQ(FromBinary(c.expected, c.offset), c.local) << c.name;
    }
}

TEST(BinaryMoment, RoundTripIsExactForEveryOffset) {
    const LocalDateTime moments[] = {MakeDateTime(2024, 6, 30, 23, 59, 59, 999), MakeDateTime(1, 1, 1),
                                     MakeDateTime(9999, 12, 31, 23, 59, 59, 999),
                                     MakeDateTime(2000, 2, 29, 0, 0, 0, 1)};
    // The extremes matter together with the moments above: at +14 year one falls before tick 0 in
    // UTC, and at -12:30 the end of 9999 falls past kMaxTicks. Both must still come back exactly.
    const seconds offsets[] = {seconds(0), hours(8), -hours(5), hours(14), -hours(12) - minutes(30),
                               minutes(345)};
    for (const auto& m : moments) {
        for (const auto offset : offsets) {
            const std::int64_t stored = ToBinaryLocal(m, offset);
            EXPECT_LT(stored, 0) << "the local flag is bit 63";
            // Through the decimal text, as the preference holds it.
            const std::int64_t reread = text::ParseInt64(std::to_string(stored), 0);
            EXPECT_EQ(FromBinary(reread, offset), m) << text::FormatDateTime(m) << " at " << offset.count();
        }
    }
}

TEST(BinaryMoment, ReadsInTheReadersZone) {
    // Only the instant is stored, not the writer's offset. Noon UTC therefore reads as 20:00 at
    // +8, and as 23:00 of the previous year at -13.
    const std::int64_t stored = ToBinaryLocal(MakeDateTime(2024, 1, 1, 12), seconds(0));
    EXPECT_EQ(FromBinary(stored, hours(8)), MakeDateTime(2024, 1, 1, 20));
    EXPECT_EQ(FromBinary(stored, -hours(13)), MakeDateTime(2023, 12, 31, 23));
}

TEST(BinaryMoment, AcceptsUtcAndZonelessFormsAndRefusesNonsense) {
    const std::int64_t ticks = 638'396'640'000'000'000;
    // Bit 62 alone marks UTC ticks, so the reader's offset is added; with neither flag the offset
    // is ignored.
    const std::int64_t utcKind = ticks | 0x4000'0000'0000'0000LL;
    EXPECT_EQ(FromBinary(utcKind, hours(1)), MakeDateTime(2024, 1, 1, 1));
    EXPECT_EQ(FromBinary(ticks, hours(1)), MakeDateTime(2024, 1, 1));  // wall time as it stands
    // FromBinary gives no value for ticks out of range, where FromTicks clamps. The last case is a
    // valid instant whose local time at -1 would fall before year one.
    EXPECT_FALSE(FromBinary(kMaxTicks + 1, seconds(0)));
    EXPECT_FALSE(FromBinary(0x3FFF'FFFF'FFFF'FFFFLL, seconds(0)));
    EXPECT_FALSE(FromBinary(ToBinaryLocal(MakeDateTime(1, 1, 1), seconds(0)), -hours(1)));
}

}  // namespace
}  // namespace plat
