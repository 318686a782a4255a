/*
 * Converts between calendar fields, ticks of 100 ns counted from 0001-01-01, and a 64-bit stored
 * form whose top two bits tell the kind of moment. Dates pass through day numbers, with
 * DaysFromCivil and CivilFromDays as inverses. A local moment is stored as UTC ticks, and the
 * offset is added back on reading. Fields and ticks outside the calendar are clamped, while stored
 * values outside it are refused with nullopt.
 */
#include "platform/core/DateTime.h"

#include <algorithm>

namespace plat {
namespace {

// Bit 63 marks a local moment and bit 62 a UTC one; with neither set the value is a plain wall
// time. The low 62 bits hold the ticks.
constexpr std::uint64_t kLocalFlag = 0x8000'0000'0000'0000ULL;
constexpr std::uint64_t kUtcFlag = 0x4000'0000'0000'0000ULL;
constexpr std::uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;
// A local moment whose UTC ticks would fall before year 1 is stored counted down from here.
constexpr std::int64_t kTicksCeiling = 0x4000'0000'0000'0000LL;
// DaysFromCivil(1, 1, 1) is -719'162, so adding this makes 0001-01-01 day 0.
constexpr std::int64_t kDaysFrom0001To1970 = 719'162;

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month indexes the table, so it must already be 1 to 12; IsValid tests it first and ToTicks
// clamps it first.
int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (civil-from-days inverse).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, which puts the leap day at the end: January and February
    // belong to the year before.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Five months from March on have 153 days; the formula gives 0 for March 1, 31 for April 1 and
    // 61 for May 1.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146'097 + doe - 719'468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719'468;
    const std::int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const std::int64_t doe = z - era * 146'097;
    // The corrections take out leap days before dividing. On an era's last day, 146'096, they
    // leave 145'999, which gives year 399; a plain division by 365 would give 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // `mp` counts from March as 0, so 10 and 11 are January and February, which fall in the next
    // calendar year.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

}  // namespace

LocalDateTime MakeDateTime(int year, int month, int day, int hour, int minute, int second,
                           int millisecond) {
    LocalDateTime v{year, month, day, hour, minute, second, millisecond, 0};
    // Only the weekday comes from the round trip through ticks; the other fields stay as given,
    // even where ToTicks clamps them for the calculation.
    v.dayOfWeek = FromTicks(ToTicks(v)).dayOfWeek;
    return v;
}

bool IsValid(const LocalDateTime& v) {
    return v.year >= 1 && v.year <= 9999 && v.month >= 1 && v.month <= 12 && v.day >= 1 &&
           v.day <= DaysInMonth(v.year, v.month) && v.hour >= 0 && v.hour <= 23 &&
           v.minute >= 0 && v.minute <= 59 && v.second >= 0 && v.second <= 59 &&
           v.millisecond >= 0 && v.millisecond <= 999;
}

std::int64_t ToTicks(const LocalDateTime& v) {
    const int year = std::clamp(v.year, 1, 9999);
    const int month = std::clamp(v.month, 1, 12);
    // The day is clamped last because its limit depends on the clamped year and month: 2023-02-31
    // becomes February 28.
    const int day = std::clamp(v.day, 1, DaysInMonth(year, month));
    const std::int64_t days = DaysFromCivil(year, month, day) + kDaysFrom0001To1970;
    const std::int64_t seconds = std::clamp(v.hour, 0, 23) * 3600LL +
                                 std::clamp(v.minute, 0, 59) * 60LL + std::clamp(v.second, 0, 59);
    return days * kTicksPerDay + seconds * kTicksPerSecond +
           std::clamp(v.millisecond, 0, 999) * kTicksPerMillisecond;
}

LocalDateTime FromTicks(std::int64_t ticks) {
    ticks = std::clamp<std::int64_t>(ticks, 0, kMaxTicks);
    const std::int64_t days = ticks / kTicksPerDay;
    std::int64_t rest = ticks % kTicksPerDay;
    LocalDateTime v;
    CivilFromDays(days - kDaysFrom0001To1970, v.year, v.month, v.day);
    v.hour = static_cast<int>(rest / (3600 * kTicksPerSecond));
    rest %= 3600 * kTicksPerSecond;
    v.minute = static_cast<int>(rest / (60 * kTicksPerSecond));
    rest %= 60 * kTicksPerSecond;
    v.second = static_cast<int>(rest / kTicksPerSecond);
    // Ticks below a whole millisecond are dropped, so ToTicks does not restore them.
    v.millisecond = static_cast<int>(rest % kTicksPerSecond / kTicksPerMillisecond);
    // Sunday is 0. Day 0, 0001-01-01, was a Monday and gives 1; 1970-01-01, day 719'162, gives 4,
    // a Thursday.
    v.dayOfWeek = static_cast<int>((days + 1) % 7);
    return v;
}

std::int64_t TicksFromTimePoint(std::chrono::system_clock::time_point instant) {
    using Tick = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // Rounds down, so that instants before 1970 also fall into the tick they lie in.
    return std::chrono::floor<Tick>(instant.time_since_epoch()).count() + kUnixEpochTicks;
}

std::chrono::system_clock::time_point TimePointFromTicks(std::int64_t ticks) {
    using Tick = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    // Where the system clock counts nanoseconds, this overflows for ticks more than about 292
    // years from 1970, so the range has to be checked beforehand.
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(Tick(ticks - kUnixEpochTicks)));
}

std::int64_t ToBinaryLocalTicks(std::int64_t localTicks, std::chrono::seconds utcOffset) {
    std::int64_t stored = localTicks - utcOffset.count() * kTicksPerSecond;
    // Happens early on the first day in zones ahead of UTC: 01:00 on 0001-01-01 at +8 h is -7 h,
    // stored as the ceiling less 7 h. DecodeBinary undoes it.
    if (stored < 0) {
        stored += kTicksCeiling;
    }
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(stored) | kLocalFlag);
}

std::int64_t ToBinaryLocal(const LocalDateTime& local, std::chrono::seconds utcOffset) {
    return ToBinaryLocalTicks(ToTicks(local), utcOffset);
}

std::int64_t ToBinaryLocal(std::chrono::system_clock::time_point instant) {
    return ToBinaryLocalTicks(TicksFromTimePoint(instant), std::chrono::seconds(0));
}

std::optional<BinaryMoment> DecodeBinary(std::int64_t value) {
    const auto raw = static_cast<std::uint64_t>(value);
    auto ticks = static_cast<std::int64_t>(raw & kTicksMask);
    BinaryMoment moment;
    if ((raw & kLocalFlag) != 0) {
        // Moments just before year 1 in UTC were stored counted down from the ceiling.
        if (ticks > kTicksCeiling - kTicksPerDay) {
            ticks -= kTicksCeiling;
        }
    } else if ((raw & kUtcFlag) == 0) {
        moment.isWallTime = true;
    }
    // UTC ticks may lie up to a day outside the calendar when the local reading is inside it.
    if (ticks < -kTicksPerDay || ticks > kMaxTicks + kTicksPerDay) {
        return std::nullopt;
    }
    moment.ticks = ticks;
    return moment;
}

std::optional<std::int64_t> LocalTicksFromBinary(std::int64_t value, std::chrono::seconds utcOffset) {
    const auto moment = DecodeBinary(value);
    if (!moment) {
        return std::nullopt;
    }
    const std::int64_t local =
        moment->isWallTime ? moment->ticks : moment->ticks + utcOffset.count() * kTicksPerSecond;
    // DecodeBinary allows a day's margin because it does not know the offset; with the offset
    // applied the exact limits hold.
    if (local < 0 || local > kMaxTicks) {
        return std::nullopt;
    }
    return local;
}

std::optional<LocalDateTime> FromBinary(std::int64_t value, std::chrono::seconds utcOffset) {
    const auto local = LocalTicksFromBinary(value, utcOffset);
    if (!local) {
        return std::nullopt;
    }
    return FromTicks(*local);
}

}  // namespace plat
