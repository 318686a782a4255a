// The answers of the two time services, read into records by exact field name, and the
// same answers made from the local clock for the "local" setting.
//
// Readers refuse (nullopt, one log line) what is not the expected JSON; the callers treat a
// refusal like a failed fetch. Pure functions, for the fuzz targets too.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/DateTime.h"

namespace gp {

inline constexpr std::size_t kMaxTimeAnswerBytes = 64 * 1024;

// The first service's answer.
struct TimeData {
    std::string sysTime2;  // "yyyy-MM-dd HH:mm:ss"
    std::string sysTime1;  // not used
};

// The second service's answer; only `datetime` is used.
struct TimeDate {
    std::string abbreviation, client_ip, datetime, dst, dst_from, dst_until, timezone, utc_datetime, utc_offset;
    int day_of_week = 0, day_of_year = 0, dst_offset = 0, raw_offset = 0, unixtime = 0, week_number = 0;
};

std::optional<TimeData> ParseTimeData(std::string_view text);
std::optional<TimeDate> ParseTimeDate(std::string_view text);

// The day of the month in a `datetime` text ("2024-03-05T10:00:00.1+08:00" gives 5): every
// "T" becomes "-", the text is split at "-" and the third piece is read. nullopt when that
// piece is missing or is not a day 1..31.
std::optional<int> DayOfMonthFromDatetime(std::string_view datetime);

// The answers a service would give at this local reading (utcOffset ahead of UTC), as JSON.
std::string LocalTimeDataJson(const plat::LocalDateTime& now);
std::string LocalTimeDateJson(const plat::LocalDateTime& now, std::chrono::seconds utcOffset);

}  // namespace gp
