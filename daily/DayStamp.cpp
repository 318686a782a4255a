#include "daily/DayStamp.h"

#include <spdlog/spdlog.h>

#include "platform/core/Format.h"

namespace gp {

std::string DayText(const plat::LocalDateTime& day) { return std::to_string(day.day); }

bool DayStamp::IsToday(const plat::PrefStore& prefs, const plat::LocalDateTime& today) const {
    const std::string full = prefs.GetText(FullKey(), "");
    if (!full.empty()) {
        if (plat::text::ParseDate(full)) return full == plat::text::FormatDate(today);
        spdlog::warn("day stamp {} holds '{}', not a date; reading its day of the month", FullKey(), full);
    }
    if (form == Form::Int) return prefs.GetInt(key, 0) == today.day;
    return prefs.GetText(key, "") == DayText(today);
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
