// Calendar arithmetic for local wall-clock moments and the stored-moment encoding.
//
// A LocalDateTime is a wall-clock reading without a zone. "Ticks" count 100 ns since
// 0001-01-01 00:00 on the proleptic Gregorian calendar; all arithmetic on moments is done
// on ticks. The binary form packs a moment into one signed 64-bit integer: the UTC ticks
// in the low 62 bits, bit 63 set to say "read me back as local time". With bit 63 set the
// integer is negative, so its decimal text starts with '-'.
//
// Pure functions; the clock (Clock.h) supplies the UTC offset for a given moment.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace plat {

struct LocalDateTime {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 1;  // 0 = Sunday .. 6 = Saturday; 0001-01-01 was a Monday

    bool operator==(const LocalDateTime&) const = default;
};

inline constexpr std::int64_t kTicksPerMillisecond = 10'000;
inline constexpr std::int64_t kTicksPerSecond = 10'000'000;
inline constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
// 9999-12-31 23:59:59.9999999, the last representable moment.
inline constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
// Ticks of 1970-01-01 00:00, the system clock's epoch.
inline constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

// Builds a reading from its fields and fills in the day of the week.
LocalDateTime MakeDateTime(int year, int month, int day, int hour = 0, int minute = 0,
                           int second = 0, int millisecond = 0);

// True when every field is in range (year 1..9999, a real day of that month, ...).
bool IsValid(const LocalDateTime& value);

// Out-of-range fields are clamped into range first (month 13 -> 12, 31 April -> 30 April),
// so the result is always a valid tick count. dayOfWeek is ignored.
std::int64_t ToTicks(const LocalDateTime& value);
// Ticks outside [0, kMaxTicks] are clamped. Millisecond precision; finer ticks are dropped.
LocalDateTime FromTicks(std::int64_t ticks);

// UTC ticks of a system-clock instant (floored to 100 ns), and back. TimePointFromTicks is
// only exact for instants the system clock can hold (about years 1678..2261).
std::int64_t TicksFromTimePoint(std::chrono::system_clock::time_point instant);
std::chrono::system_clock::time_point TimePointFromTicks(std::int64_t ticks);

// Binary form of a local reading whose zone is utcOffset ahead of UTC.
std::int64_t ToBinaryLocal(const LocalDateTime& local, std::chrono::seconds utcOffset);
std::int64_t ToBinaryLocalTicks(std::int64_t localTicks, std::chrono::seconds utcOffset);
// Binary form of an instant; the zone does not matter, only the UTC ticks are stored.
std::int64_t ToBinaryLocal(std::chrono::system_clock::time_point instant);

// The UTC ticks a binary value holds. A value with bit 63 clear is also accepted: with bit 62
// set it is UTC ticks; with neither bit it is a zone-less wall reading, returned unchanged
// (callers needing UTC treat it as local). nullopt for ticks outside the calendar.
struct BinaryMoment {
    std::int64_t ticks = 0;
    bool isWallTime = false;  // true: ticks are a wall reading, not UTC
};
std::optional<BinaryMoment> DecodeBinary(std::int64_t value);

// Local wall ticks of a binary value, read in a zone utcOffset ahead of UTC. Exact inverse of
// ToBinaryLocal for the same offset. nullopt (no crash) for values outside the calendar.
std::optional<std::int64_t> LocalTicksFromBinary(std::int64_t value, std::chrono::seconds utcOffset);
std::optional<LocalDateTime> FromBinary(std::int64_t value, std::chrono::seconds utcOffset);

}  // namespace plat
