/*
 * Tells whether a daily feature was last used today, by comparing the stored day with the current
 * one. StoreDay writes the pair of keys that CompareStoredDay later reads, and JudgeStoredDay
 * decides without touching the store.
 */
#include "app/StoredDay.h"

#include <spdlog/spdlog.h>

#include "platform/core/Format.h"
#include "platform/core/PrefStore.h"

namespace gp {

StoredDayIs JudgeStoredDay(int storedDay, const std::optional<std::string>& storedDate,
                           const plat::LocalDateTime& today) {
    if (storedDate) return *storedDate == plat::text::FormatDate(today) ? StoredDayIs::Today : StoredDayIs::AnotherDay;
    if (storedDay == 0) return StoredDayIs::Never;
    // Stored on 5 March and read on 5 April: 5 equals 5 here and gives Today, while the date above
    // would give AnotherDay.
    return storedDay == today.day ? StoredDayIs::Today : StoredDayIs::AnotherDay;
}

std::string CompanionDateKey(std::string_view dayKey) { return std::string(dayKey) + "Date"; }

StoredDayIs CompareStoredDay(const plat::PrefStore& prefs, std::string_view dayKey, const plat::LocalDateTime& today) {
    const std::string dateKey = CompanionDateKey(dayKey);
    std::optional<std::string> date;
    if (prefs.Has(dateKey)) {
        std::string text = prefs.GetText(dateKey, "");
        if (plat::text::ParseDate(text)) {
            date = std::move(text);
        } else {
            spdlog::warn("stored day {} is not a date; the day of month decides", dateKey);
        }
    }
    // A missing day key reads 0, which without a date means Never.
    return JudgeStoredDay(prefs.GetInt(dayKey, 0), date, today);
}

void StoreDay(plat::PrefStore& prefs, std::string_view dayKey, const plat::LocalDateTime& today) {
    prefs.SetInt(dayKey, today.day);
    prefs.SetText(CompanionDateKey(dayKey), plat::text::FormatDate(today));
}

}  // namespace gp
