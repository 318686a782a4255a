#include "daily/DayStamp.h"

#include <spdlog/spdlog.h>

#include "platform/core/Format.h"

namespace gp {

std::string DayText(const plat::LocalDateTime& day) { return std::to_string(day.day); }

bool DayStamp::IsToday(const plat::PrefStore& prefs, const plat::LocalDateTime& today) const {
    const std::string day = form == Form::Int ? std::to_string(prefs.GetInt(key, 0)) : prefs.GetText(key, "");
    const std::string full = prefs.GetText(FullKey(), "");
    if (!full.empty()) {
        if (auto date = plat::text::ParseDate(full)) {
            // A companion that names another day of the month than the stamp is older than the
            // stamp (written by a build without companions, or set by hand): the stamp decides.
            if (DayText(*date) == day) return full == plat::text::FormatDate(today);
            spdlog::info("day stamp {} ('{}') disagrees with {} ('{}'); reading the day of the month", key, day,
                         FullKey(), full);
        } else {
            spdlog::warn("day stamp {} holds '{}', not a date; reading its day of the month", FullKey(), full);
        }
    }
    return day == DayText(today);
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
