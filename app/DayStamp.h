// Day stamps of the daily limits (sign-in, tasks, timed red packets, …). Each stamp keeps its historical key and form (the day
// of the month, as text or as an integer) and a companion key `<key>Full` with the whole
// date "yyyy-MM-dd". The companion decides whether a stamp is today; a stamp without one
// (written before companions existed), or whose companion names another day of the month
// (the stamp was rewritten without it), falls back to its day of the month. So returning on
// the same day of the next month is a new day, and old saves and hand-set stamps keep working.
//
// Days move forward only: a stamp whose whole date is after today (the clock was turned back)
// reads as today, so the stored day's state stands and nothing of a new day is given, and
// storing an earlier day never moves such a stamp back.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"
#include "platform/core/PrefStore.h"

namespace gp {

// AnotherDay: today is a later day than the stored one (a new day).
enum class StoredDayIs { Never, Today, AnotherDay };

// -1, 0 or 1 as the calendar day of `a` is before, the same as or after that of `b`.
int CompareDays(const plat::LocalDateTime& a, const plat::LocalDateTime& b);
// The whole date `stored` ("yyyy-MM-dd", a time after it allowed) read forward only: true
// when `today` is a later day; false for the same day or an earlier one (the clock went
// back). An unreadable or empty `stored` (never stored) counts as a new day.
bool IsNewDaySince(const std::string& stored, const plat::LocalDateTime& today);

// Pure: `stampDay` the stamp's day of the month as text ("" or "0": never stored),
// `companion` its whole date when it has a readable one.
StoredDayIs JudgeStoredDay(const std::string& stampDay, const std::optional<plat::LocalDateTime>& companion,
                           const plat::LocalDateTime& today);

struct DayStamp {
    enum class Form { Text, Int };
    std::string_view key;
    Form form = Form::Text;

    std::string FullKey() const { return std::string(key) + "Full"; }
    // The stamp's day of the month as stored, as text (`def` when a text stamp is missing).
    std::string StoredDay(const plat::PrefStore& prefs, std::string_view def = "") const;
    StoredDayIs Judge(const plat::PrefStore& prefs, const plat::LocalDateTime& today) const;
    // True when the stamp names `today`.
    bool IsToday(const plat::PrefStore& prefs, const plat::LocalDateTime& today) const {
        return Judge(prefs, today) == StoredDayIs::Today;
    }
    // Writes today in both keys (call inside the caller's PrefBatch); a stored later day
    // stays.
    void Store(plat::PrefStore& prefs, const plat::LocalDateTime& today) const;

private:
    // The companion's date when it agrees with the stamp.
    std::optional<plat::LocalDateTime> StoredDate(const plat::PrefStore& prefs) const;
};

// The day of the month as the stamps store it ("5").
std::string DayText(const plat::LocalDateTime& day);

}  // namespace gp
