/*
 * Converts the time services' answers from JSON into records, and a local clock reading into the
 * same JSON. Local answers therefore pass through the same parsers as fetched ones, and the member
 * names written here must match those read here: a misspelt one would only leave its field at the
 * default. Reading is strict for the one member each service is asked for and lenient for the
 * others.
 */
#include "bridge/TimePayloads.h"

#include <cstdlib>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "bridge/JsonFields.h"
#include "platform/core/Format.h"

namespace gp {

using jsonfields::ObjectReader;

namespace {
// Members the game never uses are taken when they have the declared type and skipped
// otherwise: a service that writes "dst" as a boolean still tells the date.
void LenientText(const ObjectReader& r, std::string_view name, std::string& out) {
    // Uses Member and not r.Text, because Text would mark the reader as failed and refuse the
    // whole answer.
    if (const auto* m = r.Member(name); m && m->is_string()) out = m->get<std::string>();
}
void LenientInt(const ObjectReader& r, std::string_view name, int& out) {
    // A wrong type or a number beyond 32 bits writes 0; a missing member leaves out as it was.
    if (const auto* m = r.Member(name)) out = jsonfields::AsInt(*m).value_or(0);
}
}  // namespace

std::optional<TimeData> ParseTimeData(std::string_view text) {
    auto doc = jsonfields::ParseDocument(text, kMaxTimeAnswerBytes, "time service");
    if (!doc) return std::nullopt;
    ObjectReader r(*doc, "time service");
    TimeData t;
    // A missing sysTime2 is not a failure: the record comes back with an empty text, and the
    // caller has to check that it holds a date.
    r.Text("sysTime2", t.sysTime2);
    LenientText(r, "sysTime1", t.sysTime1);
    if (!r.Finish()) return std::nullopt;
    return t;
}

std::optional<TimeDate> ParseTimeDate(std::string_view text) {
    auto doc = jsonfields::ParseDocument(text, kMaxTimeAnswerBytes, "day service");
    if (!doc) return std::nullopt;
    ObjectReader r(*doc, "day service");
    TimeDate t;
    r.Text("datetime", t.datetime);
    LenientText(r, "abbreviation", t.abbreviation);
    LenientText(r, "client_ip", t.client_ip);
    LenientText(r, "dst", t.dst);
    LenientText(r, "dst_from", t.dst_from);
    LenientText(r, "dst_until", t.dst_until);
    LenientText(r, "timezone", t.timezone);
    LenientText(r, "utc_datetime", t.utc_datetime);
    LenientText(r, "utc_offset", t.utc_offset);
    LenientInt(r, "day_of_week", t.day_of_week);
    LenientInt(r, "day_of_year", t.day_of_year);
    LenientInt(r, "dst_offset", t.dst_offset);
    LenientInt(r, "raw_offset", t.raw_offset);
    LenientInt(r, "unixtime", t.unixtime);
    LenientInt(r, "week_number", t.week_number);
    if (!r.Finish()) return std::nullopt;
    return t;
}

std::optional<int> DayOfMonthFromDatetime(std::string_view datetime) {
    std::string text(datetime);
    for (char& c : text) {
        if (c == 'T') c = '-';
    }
    std::size_t first = text.find('-');
    if (first == std::string::npos) return std::nullopt;
    std::size_t second = text.find('-', first + 1);
    if (second == std::string::npos) return std::nullopt;
    std::size_t third = text.find('-', second + 1);
    // "2024-03-05T10:00:00" now has dashes at 4, 7 and 10, so two characters are taken from
    // position 8, giving "05". A date without a time has no third dash and the rest of the text is
    // taken.
    std::string piece = text.substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1);
    auto day = plat::text::TryParseInt(piece);
    if (!day || *day < 1 || *day > 31) return std::nullopt;
    return day;
}

std::string LocalTimeDataJson(const plat::LocalDateTime& now) {
    std::string stamp = plat::text::FormatDateTime(now);
    std::string compact;
    // Keeps the digits only: "2024-03-05 10:00:00" becomes "20240305100000".
    for (char c : stamp) {
        if (c >= '0' && c <= '9') compact.push_back(c);
    }
    return nlohmann::json{{"sysTime2", stamp}, {"sysTime1", compact}}.dump();
}

std::string LocalTimeDateJson(const plat::LocalDateTime& now, std::chrono::seconds utcOffset) {
    long offset = static_cast<long>(utcOffset.count());
    char sign = offset < 0 ? '-' : '+';
    // The sign is already held apart, so the division works on the magnitude: -19800 seconds gives
    // 330 minutes and the zone "-05:30".
    long minutes = std::labs(offset) / 60;
    std::string zone = fmt::format("{}{:02}:{:02}", sign, minutes / 60, minutes % 60);
    // Three padded millisecond digits and the literal zeros make a six-digit fraction: 7 ms is
    // written as .007000.
    std::string datetime = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}000{}", now.year, now.month, now.day,
                                       now.hour, now.minute, now.second, now.millisecond, zone);
    // Local time is UTC plus the offset, so the offset is subtracted. Doing this in ticks lets the
    // date roll over: 02:00 on the 5th at +08:00 becomes 18:00 on the 4th.
    const std::int64_t utcTicks = plat::ToTicks(now) - offset * plat::kTicksPerSecond;
    const plat::LocalDateTime utc = plat::FromTicks(utcTicks);
    std::string utcText = fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}000+00:00", utc.year, utc.month,
                                      utc.day, utc.hour, utc.minute, utc.second, utc.millisecond);
    const std::int64_t unix = (utcTicks - plat::kUnixEpochTicks) / plat::kTicksPerSecond;
    // The day of the year, the week number and the daylight-saving members are fixed values, not
    // computed ones, so no code should rely on them in a local answer.
    return nlohmann::json{{"abbreviation", ""},
                          {"client_ip", ""},
                          {"datetime", datetime},
                          {"day_of_week", now.dayOfWeek},
                          {"day_of_year", 0},
                          {"dst", "false"},
                          {"dst_from", ""},
                          {"dst_offset", 0},
                          {"dst_until", ""},
                          {"raw_offset", static_cast<int>(offset)},
                          {"timezone", ""},
                          {"unixtime", static_cast<int>(unix)},
                          {"utc_datetime", utcText},
                          {"utc_offset", zone},
                          {"week_number", 0}}
        .dump();
}

}  // namespace gp
