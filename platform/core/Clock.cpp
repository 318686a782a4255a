/*
 * Implements the system and the manual clock, and reads stored binary moments back in a clock's
 * zone. SystemClock asks the C library for the zone's rules at the given instant; ManualClock
 * keeps a local tick count and derives the instant from it by taking off its offset. The reading
 * functions decode a value, let the clock choose the offset for it and leave the arithmetic to the
 * overloads in DateTime.
 */
#include "platform/core/Clock.h"

#include <ctime>

namespace plat {
namespace {

// The range an instant can take in the system clock's nanosecond count, in ticks.
constexpr std::int64_t kMinInstantTicks = kUnixEpochTicks - 9'000'000'000'000'000'000LL / 100;
// Dividing by 100 turns nanoseconds into ticks: 9e16 ticks are about 285 years, so the range runs
// from about 1684 to 2255.
constexpr std::int64_t kMaxInstantTicks = kUnixEpochTicks + 9'000'000'000'000'000'000LL / 100;

std::tm LocalTm(Clock::TimePoint instant) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(
        std::chrono::floor<std::chrono::seconds>(instant));
    std::tm tm{};
    localtime_r(&seconds, &tm);
    return tm;
}

}  // namespace

Clock::TimePoint SystemClock::Now() const { return std::chrono::system_clock::now(); }

LocalDateTime SystemClock::ToLocal(TimePoint instant) const {
    const std::tm tm = LocalTm(instant);
    // Rounding down keeps the remainder from 0 to below one second even before 1970: 0.3 s before
    // the epoch lies in second -1, with 700 ms left over.
    const auto sinceSecond = instant - std::chrono::floor<std::chrono::seconds>(instant);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(sinceSecond).count();
    // tm counts years from 1900 and months from 0, and may report second 60 for a leap second,
    // which LocalDateTime does not allow.
    return MakeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                        tm.tm_sec > 59 ? 59 : tm.tm_sec, static_cast<int>(ms));
}

std::chrono::seconds SystemClock::UtcOffsetAt(TimePoint instant) const {
    return std::chrono::seconds(LocalTm(instant).tm_gmtoff);
}

ManualClock::ManualClock(LocalDateTime start, std::chrono::seconds utcOffset)
    : localTicks_(ToTicks(start)), utcOffset_(utcOffset) {}

Clock::TimePoint ManualClock::Now() const {
    // A local reading of 08:00 with an offset of +8 h is the instant 00:00 UTC.
    return TimePointFromTicks(localTicks_ - utcOffset_.count() * kTicksPerSecond);
}

LocalDateTime ManualClock::ToLocal(TimePoint instant) const {
    return FromTicks(TicksFromTimePoint(instant) + utcOffset_.count() * kTicksPerSecond);
}

std::chrono::seconds ManualClock::UtcOffsetAt(TimePoint) const { return utcOffset_; }

void ManualClock::Set(const LocalDateTime& local) { localTicks_ = ToTicks(local); }

void ManualClock::SetLocalTicks(std::int64_t localTicks) { localTicks_ = localTicks; }

void ManualClock::Advance(std::chrono::system_clock::duration delta) {
    using Tick = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    localTicks_ += std::chrono::floor<Tick>(delta).count();
}

// The local reading stays, so the instant from Now() shifts: raising the offset by one hour makes
// it one hour earlier.
void ManualClock::SetUtcOffset(std::chrono::seconds utcOffset) { utcOffset_ = utcOffset; }

std::int64_t NowBinary(const Clock& clock) { return ToBinaryLocal(clock.Now()); }

std::optional<std::int64_t> LocalTicksFromBinary(std::int64_t value, const Clock& clock) {
    const auto moment = DecodeBinary(value);
    if (!moment) {
        return std::nullopt;
    }
    if (moment->isWallTime) {
        // A wall time belongs to no zone, so a zero offset leaves its ticks alone while the
        // overload still checks the calendar's range.
        return LocalTicksFromBinary(value, std::chrono::seconds(0));
    }
    // The offset that applied at that instant, so a moment stored before a daylight-saving
    // change reads back as the wall time it was stored at.
    const bool representable = moment->ticks >= kMinInstantTicks && moment->ticks <= kMaxInstantTicks;
    const auto offset = representable ? clock.UtcOffsetAt(TimePointFromTicks(moment->ticks))
                                      : clock.UtcOffset();
    return LocalTicksFromBinary(value, offset);
}

std::optional<LocalDateTime> FromBinary(std::int64_t value, const Clock& clock) {
    const auto local = LocalTicksFromBinary(value, clock);
    if (!local) {
        return std::nullopt;
    }
    return FromTicks(*local);
}

}  // namespace plat
