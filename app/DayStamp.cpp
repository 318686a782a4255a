/*
 * Decides whether a stored day is today, another day or no day at all. A DayStamp keeps two
 * preferences: the day of the month under key, and the full date under FullKey(). Judge reads both
 * and leaves the verdict to JudgeStoredDay, where the full date counts only while its day of the
 * month agrees with the stamp. Store writes the pair together.
 */
#include "app/DayStamp.h"

#include <spdlog/spdlog.h>

#include "platform/core/Format.h"

namespace gp {

std::string DayText(const plat::LocalDateTime& day) { return std::to_string(day.day); }

int CompareDays(const plat::LocalDateTime& a, const plat::LocalDateTime& b) {
    // Packs the date into one number that sorts like the calendar: 5 March 2024 becomes (2024 ×
    // 100 + 3) × 100 + 5 = 20240305. The time of day plays no part.
    const auto key = [](const plat::LocalDateTime& d) { return (d.year * 100 + d.month) * 100 + d.day; };
    return key(a) < key(b) ? -1 : key(a) > key(b) ? 1 : 0;
}

bool IsNewDaySince(const std::string& stored, const plat::LocalDateTime& today) {
    if (stored.empty()) return true;
    // Drops a time after the first space; without a space, find gives npos and substr keeps the
    // whole text.
    const auto date = plat::text::ParseDate(stored.substr(0, stored.find(' ')));
    if (!date) {
        spdlog::warn("stored day '{}' is not a date; a new day begins", stored);
        return true;
    }
    if (CompareDays(today, *date) < 0) spdlog::info("the clock is before the stored day {}; no new day", stored);
    return CompareDays(today, *date) > 0;
}

StoredDayIs JudgeStoredDay(const std::string& stampDay, const std::optional<plat::LocalDateTime>& companion,
                           const plat::LocalDateTime& today) {
    // A companion that names another day of the month than the stamp is older than the stamp
    // (written by a build without companions, or the stamp set by hand): the stamp decides.
    if (companion && DayText(*companion) == stampDay) {
        // A stored day after today: the clock went back, and the stored day's state stands.
        return CompareDays(today, *companion) > 0 ? StoredDayIs::AnotherDay : StoredDayIs::Today;
    }
    // "0" is what StoredDay returns for an Int stamp that was not stored yet.
    if (stampDay.empty() || stampDay == "0") return StoredDayIs::Never;
    // Only the day of the month is left to compare here, so 5 March and 5 April look alike; the
    // companion date is what tells them apart.
    return stampDay == DayText(today) ? StoredDayIs::Today : StoredDayIs::AnotherDay;
}

std::string DayStamp::StoredDay(const plat::PrefStore& prefs, std::string_view def) const {
    return form == Form::Int ? std::to_string(prefs.GetInt(key, 0)) : prefs.GetText(key, def);
}

std::optional<plat::LocalDateTime> DayStamp::StoredDate(const plat::PrefStore& prefs) const {
    const std::string full = prefs.GetText(FullKey(), "");
    if (full.empty()) return std::nullopt;
    auto date = plat::text::ParseDate(full);
    const std::string day = StoredDay(prefs);
    // The same rule as in JudgeStoredDay: a date that disagrees with the stamp does not count.
    if (date && DayText(*date) != day) return std::nullopt;
    return date;
}

StoredDayIs DayStamp::Judge(const plat::PrefStore& prefs, const plat::LocalDateTime& today) const {
    const std::string day = StoredDay(prefs);
    std::optional<plat::LocalDateTime> companion;
    // Read here and not through StoredDate, which returns nullopt without saying why; the branches
    // only log, and the verdict falls below.
    if (const std::string full = prefs.GetText(FullKey(), ""); !full.empty()) {
        companion = plat::text::ParseDate(full);
        if (!companion) spdlog::warn("day stamp {} holds '{}', not a date; reading its day of the month", FullKey(), full);
        else if (DayText(*companion) != day) spdlog::info("day stamp {} ('{}') disagrees with {}; reading the day of the month", key, day, FullKey());
        else if (CompareDays(today, *companion) < 0) spdlog::info("day stamp {}: the clock is before {}; no new day", key, full);
    }
    return JudgeStoredDay(day, companion, today);
}

void DayStamp::Store(plat::PrefStore& prefs, const plat::LocalDateTime& today) const {
    // With 10 May stored and the clock set back to 8 May nothing is written, so reaching 10 May
    // again is not a new day. If the pair disagrees, StoredDate is empty and both keys are written
    // afresh.
    if (auto stored = StoredDate(prefs); stored && CompareDays(*stored, today) > 0) return;
    if (form == Form::Int) {
        prefs.SetInt(key, today.day);
    } else {
        prefs.SetText(key, DayText(today));
    }
    prefs.SetText(FullKey(), plat::text::FormatDate(today));
}

}  // namespace gp
