// The device clock: the current instant, its local wall-clock reading and the zone offset.
//
// The game reads time only through a Clock so tests and the headless driver can drive it.
// SystemClock reads the real clock and the system's zone; ManualClock holds a local reading
// that tests set and advance, with a fixed UTC offset (0 unless set), no daylight saving.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "platform/core/DateTime.h"

namespace plat {

class Clock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    virtual ~Clock() = default;

    virtual TimePoint Now() const = 0;
    // Local wall-clock reading of an instant.
    virtual LocalDateTime ToLocal(TimePoint instant) const = 0;
    // How far local time is ahead of UTC at an instant.
    virtual std::chrono::seconds UtcOffsetAt(TimePoint instant) const = 0;

    LocalDateTime Local() const { return ToLocal(Now()); }
    std::chrono::seconds UtcOffset() const { return UtcOffsetAt(Now()); }
};

class SystemClock final : public Clock {
public:
    TimePoint Now() const override;
    LocalDateTime ToLocal(TimePoint instant) const override;
    std::chrono::seconds UtcOffsetAt(TimePoint instant) const override;
};

class ManualClock final : public Clock {
public:
    // Starts at 2024-01-01 00:00:00 local unless told otherwise.
    explicit ManualClock(LocalDateTime start = MakeDateTime(2024, 1, 1),
                         std::chrono::seconds utcOffset = std::chrono::seconds(0));

    TimePoint Now() const override;
    LocalDateTime ToLocal(TimePoint instant) const override;
    std::chrono::seconds UtcOffsetAt(TimePoint instant) const override;

    // The local reading is the clock's state: Set and Advance move it, SetUtcOffset keeps it.
    void Set(const LocalDateTime& local);
    void SetLocalTicks(std::int64_t localTicks);
    void Advance(std::chrono::system_clock::duration delta);
    void SetUtcOffset(std::chrono::seconds utcOffset);
    std::int64_t LocalTicks() const { return localTicks_; }

private:
    std::int64_t localTicks_;
    std::chrono::seconds utcOffset_;
};

// The current moment in the stored binary form.
std::int64_t NowBinary(const Clock& clock);
// Reads a stored binary moment back as a local reading in the clock's zone (using the offset
// that applied at that instant). nullopt for values outside the calendar.
std::optional<LocalDateTime> FromBinary(std::int64_t value, const Clock& clock);
std::optional<std::int64_t> LocalTicksFromBinary(std::int64_t value, const Clock& clock);

}  // namespace plat
