// The day checks of the daily limits. Each feature keeps a day-of-month key (its stored form
// since the first release) and, beside it, a companion key holding the whole date
// "yyyy-MM-dd" under the same name followed by "Date". Where the companion is there it
// decides, so coming back on the same day of the next month is a new day; where only the old
// day of month is stored (data from before the companion existed) the day of month decides.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"

namespace plat {
class PrefStore;
}

namespace gp {

enum class StoredDayIs { Never, Today, AnotherDay };

// Pure: `storedDay` 0 and no date means nothing was ever stored.
StoredDayIs JudgeStoredDay(int storedDay, const std::optional<std::string>& storedDate,
                           const plat::LocalDateTime& today);

std::string CompanionDateKey(std::string_view dayKey);

// Reads both keys; a companion that is not a date is logged and ignored.
StoredDayIs CompareStoredDay(const plat::PrefStore& prefs, std::string_view dayKey, const plat::LocalDateTime& today);
// Writes today's day of month under `dayKey` and its date under the companion key (call it
// inside the batch that stores what the day decided).
void StoreDay(plat::PrefStore& prefs, std::string_view dayKey, const plat::LocalDateTime& today);

}  // namespace gp
