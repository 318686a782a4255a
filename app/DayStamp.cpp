#include "app/DayStamp.h"

#include <spdlog/spdlog.h>

#include "platform/core/Format.h"

namespace gp {

std::string DayText(const plat::LocalDateTime& day) { return std::to_string(day.day); }

StoredDayIs JudgeStoredDay(const std::string& stampDay, const std::optional<plat::LocalDateTime>& companion,
                           const plat::LocalDateTime& today) {
    // A companion that names another day of the month than the stamp is older than the stamp
    // (written by a build without companions, or the stamp set by hand): the stamp decides.
    if (companion && DayText(*companion) == stampDay) {
        return plat::text::FormatDate(*companion) == plat::text::FormatDate(today) ? StoredDayIs::Today
                                                                                   : StoredDayIs::AnotherDay;
    }
    if (stampDay.empty() || stampDay == "0") return StoredDayIs::Never;
    return stampDay == DayText(today) ? StoredDayIs::Today : StoredDayIs::AnotherDay;
}

std::string DayStamp::StoredDay(const plat::PrefStore& prefs, std::string_view def) const {
    return form == Form::Int ? std::to_string(prefs.GetInt(key, 0)) : prefs.GetText(key, def);
}

StoredDayIs DayStamp::Judge(const plat::PrefStore& prefs, const plat::LocalDateTime& today) const {
    const std::string day = StoredDay(prefs);
    std::optional<plat::LocalDateTime> companion;
    if (const std::string full = prefs.GetText(FullKey(), ""); !full.empty()) {
        companion = plat::text::ParseDate(full);
        if (!companion) spdlog::warn("day stamp {} holds '{}', not a date; reading its day of the month", FullKey(), full);
        else if (DayText(*companion) != day) spdlog::info("day stamp {} ('{}') disagrees with {}; reading the day of the month", key, day, FullKey());
    }
    return JudgeStoredDay(day, companion, today);
}

void DayStamp::Store(plat::PrefStore& prefs, const plat::LocalDateTime& today) const {
    if (form == Form::Int) {
        prefs.SetInt(key, today.day);
    } else {
        prefs.SetText(key, DayText(today));
    }
    prefs.SetText(FullKey(), plat::text::FormatDate(today));
}

}  // namespace gp
