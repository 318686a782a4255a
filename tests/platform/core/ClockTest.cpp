// The manual clock tests drive, and the system clock's zone handling.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Clock.h"
#include "platform/core/Format.h"

namespace plat {
namespace {

using std::chrono::hours;
using std::chrono::milliseconds;
using std::chrono::seconds;

TEST(ManualClock, LocalReadingIsWhatTheTestSet) {
    ManualClock clock(MakeDateTime(2024, 1, 31, 23, 59, 59), hours(8));
    EXPECT_EQ(clock.Local(), MakeDateTime(2024, 1, 31, 23, 59, 59));
    clock.Advance(milliseconds(1500));
    EXPECT_EQ(clock.Local(), MakeDateTime(2024, 2, 1, 0, 0, 0, 500));
    EXPECT_EQ(clock.Local().dayOfWeek, 4);

    // The instant is the local reading minus the offset.
    EXPECT_EQ(TicksFromTimePoint(clock.Now()), ToTicks(MakeDateTime(2024, 1, 31, 16, 0, 0, 500)));

    clock.SetUtcOffset(hours(-3));
    EXPECT_EQ(clock.Local(), MakeDateTime(2024, 2, 1, 0, 0, 0, 500)) << "changing the zone keeps the reading";
}

TEST(ManualClock, FramesOfASixtiethAddUpWithoutDrift) {
    ManualClock clock(MakeDateTime(2024, 1, 1));
    const auto frame = std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(1.0 / 60.0));
    for (int i = 0; i < 60 * 60; ++i) {
        clock.Advance(frame);
    }
    // 3600 truncated frames lose well under a millisecond in total.
    EXPECT_EQ(text::FormatDateTime(clock.Local()), "2024-01-01 00:00:59");
    EXPECT_GE(clock.Local().millisecond, 999);
}

TEST(ManualClock, StoredMomentReadsBackAsTheSameLocalTime) {
    ManualClock clock(MakeDateTime(2024, 5, 20, 13, 14, 15, 160), hours(8));
    const std::int64_t stored = NowBinary(clock);
    EXPECT_EQ(stored, ToBinaryLocal(MakeDateTime(2024, 5, 20, 13, 14, 15, 160), hours(8)));
    clock.Advance(hours(30));
    EXPECT_EQ(FromBinary(stored, clock), MakeDateTime(2024, 5, 20, 13, 14, 15, 160));
    EXPECT_EQ(*LocalTicksFromBinary(NowBinary(clock), clock) - *LocalTicksFromBinary(stored, clock),
              30LL * 3600 * kTicksPerSecond);
}

// Sets TZ for one test and puts the old value back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ")) {
            old_ = old;
        }
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    std::optional<std::string> old_;
};

TEST(SystemClock, ReadsTheZoneOfEachInstant) {
    // A POSIX rule needs no zone database: UTC-5, daylight time UTC-4 from March to November.
    ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
    SystemClock clock;
    const auto summer = TimePointFromTicks(ToTicks(MakeDateTime(2024, 7, 1, 16)));  // UTC
    const auto winter = TimePointFromTicks(ToTicks(MakeDateTime(2024, 12, 1, 17)));
    EXPECT_EQ(clock.UtcOffsetAt(summer), hours(-4));
    EXPECT_EQ(clock.UtcOffsetAt(winter), hours(-5));
    EXPECT_EQ(clock.ToLocal(summer), MakeDateTime(2024, 7, 1, 12));
    EXPECT_EQ(clock.ToLocal(winter), MakeDateTime(2024, 12, 1, 12));

    // A moment stored in summer reads back as its summer wall time, whatever the date now.
    EXPECT_EQ(FromBinary(ToBinaryLocal(summer), clock), MakeDateTime(2024, 7, 1, 12));

    const auto now = clock.Now();
    EXPECT_EQ(FromBinary(ToBinaryLocal(now), clock), clock.ToLocal(now));
}

}  // namespace
}  // namespace plat
