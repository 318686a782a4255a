/*
 * Turns the two JSON data files into records and works out row bars, row states, day rewards and
 * deadline texts from plain values. Parsed targets reach a row through DayTargets::Row, RowFill
 * turns them into a bar and RowStateOf turns that bar into a state, so a full bar is what makes a
 * row claimable. Parsing runs without exceptions: bad input is logged and leaves default values in
 * place.
 */
#include "daily/NoviceRules.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "platform/core/Format.h"

namespace gp::novice {

// The row order has to match the panel's taskStr_F and taskStr_B texts: red packets, levels, daily
// tasks, videos.
int DayTargets::Row(int row) const {
    switch (row) {
        case 0: return hbTarget;
        case 1: return arriveLevel;
        case 2: return finishTask;
        case 3: return watchVideo;
        default: return 0;
    }
}

float RowFill(float progress, float target) {
    // Written as a negated test so that a NaN target also takes this branch and shows a full bar.
    if (!(target > 0)) return 1;
    // A NaN would pass through clamp, and since NaN < 1 is false, RowStateOf would then take the
    // row as finished.
    if (!std::isfinite(progress)) return 0;
    return std::clamp(progress / target, 0.0f, 1.0f);
}

RowState RowStateOf(float fill, bool claimed) {
    // The bar is tested first, so a stored claim mark has no effect while the row is unfinished.
    if (fill < 1) return RowState::ToDo;
    return claimed ? RowState::Claimed : RowState::Claimable;
}

float DayReward(int day) {
    constexpr std::array<float, kDays> rewards{2, 2.3f, 2.3f, 1.5f, 1.28f, 1, 0.8f};
    if (day < 0 || day >= kDays) return 0;
    return rewards[static_cast<std::size_t>(day)];
}

// Division truncates towards zero, so 93784 gives 1 day 2:03:04 and -3661 gives 0, -1, -1, -1.
// SpanParts::Over relies on these matching signs.
SpanParts SplitSeconds(std::int64_t seconds) {
    SpanParts parts;
    parts.days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    parts.hours = static_cast<int>(rest / 3600);
    rest %= 3600;
    parts.minutes = static_cast<int>(rest / 60);
    parts.seconds = static_cast<int>(rest % 60);
    return parts;
}

std::string DeadlineText(const SpanParts& p) {
    using plat::text::TwoDigits;
    return "截止时间:" + TwoDigits(static_cast<int>(p.days)) + "天" + TwoDigits(p.hours) + "时" + TwoDigits(p.minutes) +
           "分 " + TwoDigits(p.seconds) + "秒";
}

std::string CountdownText(const SpanParts& p) {
    return "截止时间:" + std::to_string(p.days) + "天 " + std::to_string(p.hours) + "时 " + std::to_string(p.minutes) +
           "分 " + std::to_string(p.seconds) + "秒";
}

namespace {
int WholeField(const nlohmann::json& record, const char* field, std::size_t day) {
    // Indexing a const json object with a missing key is undefined, so this check must come before
    // the lookup.
    if (!record.contains(field)) return 0;
    const auto& value = record[field];
    // 5 passes, but 5.0 and "5" do not. The range is compared in 64 bits because narrowing
    // 2147483648 to int would change its value.
    if (!value.is_number_integer() || value.get<std::int64_t>() < INT32_MIN || value.get<std::int64_t>() > INT32_MAX) {
        spdlog::warn("novice data: day {} field {} is not a whole number; it reads as 0", day + 1, field);
        return 0;
    }
    return value.get<int>();
}
}  // namespace

std::array<DayTargets, kDays> ParseNoviceDays(std::string_view json) {
    std::array<DayTargets, kDays> days{};
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("NoviceBenefitsData") ||
        !doc["NoviceBenefitsData"].is_array()) {
        spdlog::error("novice data: the file does not parse; every target reads as 0");
        return days;
    }
    const auto& list = doc["NoviceBenefitsData"];
    if (list.size() < days.size()) spdlog::warn("novice data: {} day records of {}; the rest read as 0", list.size(), kDays);
    // Both bounds are needed: a short list leaves the remaining days at zero, and records past the
    // seventh are ignored.
    for (std::size_t d = 0; d < days.size() && d < list.size(); ++d) {
        const auto& record = list[d];
        if (!record.is_object()) {
            spdlog::warn("novice data: day {} is not a record; it reads as 0", d + 1);
            continue;
        }
        days[d] = {WholeField(record, "hbTarget", d), WholeField(record, "arriveLevel", d),
                   WholeField(record, "finishTask", d), WholeField(record, "watchVideo", d)};
    }
    return days;
}

std::vector<DailyTaskRecord> ParseDailyTasks(std::string_view json) {
    std::vector<DailyTaskRecord> tasks;
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("DailyTaskData") || !doc["DailyTaskData"].is_array()) {
        spdlog::error("daily task data: the file does not parse; the list stays empty");
        return tasks;
    }
    for (const auto& record : doc["DailyTaskData"]) {
        // One task is pushed per record, even a malformed one, so tasks.size() is the current
        // record's index in the warnings.
        DailyTaskRecord task;
        if (!record.is_object()) {
            spdlog::warn("daily task data: record {} is not a record", tasks.size());
            tasks.push_back(task);
            continue;
        }
        auto text = [&](const char* field, std::string& out) {
            if (!record.contains(field)) return;
            if (record[field].is_string()) {
                out = record[field].get<std::string>();
            } else {
                spdlog::warn("daily task data: record {} field {} is not a text", tasks.size(), field);
            }
        };
        text("name", task.name);
        text("str", task.str);
        if (record.contains("info")) {
            const auto& info = record["info"];
            if (info.is_number() && std::isfinite(info.get<double>()) && info.get<double>() >= 0 &&
                info.get<double>() < 1e9) {
                task.info = info.get<float>();
            } else {
                spdlog::warn("daily task data: record {} target is not a number from 0; it reads as 0", tasks.size());
            }
        }
        tasks.push_back(std::move(task));
    }
    return tasks;
}

}  // namespace gp::novice
