// The novice benefits and the daily task list as plain rules: a row's bar and state, the
// reward of a day, the deadline's parts and texts, and the two data files. No scene, no
// store: NoviceBenefitsPanel and DailyTask apply them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gp::novice {

inline constexpr int kDays = 7;
inline constexpr int kRows = 4;
// The new-player total's bar runs towards this many yuan.
inline constexpr float kNewPlayerGoal = 88.88f;

// One day of the activity (`NoviceBenefitsDataItem`): the targets of its four rows.
struct DayTargets {
    int hbTarget = 0;
    int arriveLevel = 0;
    int finishTask = 0;
    int watchVideo = 0;
    int Row(int row) const;
};

// Bar of a row: progress / target, at most full; a target of 0 or less shows a full bar.
float RowFill(float progress, float target);

enum class RowState { ToDo, Claimable, Claimed };
RowState RowStateOf(float fill, bool claimed);

// Yuan paid per finished task on a day (0-based); 0 outside the seven days.
float DayReward(int day);

// A remainder split like a time span: every part carries the sign of the whole.
struct SpanParts {
    std::int64_t days = 0;
    int hours = 0, minutes = 0, seconds = 0;
    bool Over() const { return days <= 0 && hours <= 0 && minutes <= 0 && seconds <= 0; }
};
SpanParts SplitSeconds(std::int64_t seconds);
// "截止时间:04天03时02分 01秒": the text when the panel opens.
std::string DeadlineText(const SpanParts& parts);
// "截止时间:4天 3时 2分 0秒": the text of each countdown step.
std::string CountdownText(const SpanParts& parts);

// `NoviceBenefitsRoot` = {"NoviceBenefitsData":[…]}: always seven days; a missing day record,
// a file that does not parse, or a field that is not a whole number reads as zeros, logged.
std::array<DayTargets, kDays> ParseNoviceDays(std::string_view json);

// One daily task (`DailyTaskDataItem`): `name` is the daily counter it reads (DailyCounts.h),
// `str` the task text, `info` the target.
struct DailyTaskRecord {
    std::string name;
    std::string str;
    float info = 0;
};
// `DailyTaskRoot` = {"DailyTaskData":[…]}: records in order; a file that does not parse
// gives none, a record with a wrong field keeps its place with that field empty, logged.
std::vector<DailyTaskRecord> ParseDailyTasks(std::string_view json);

}  // namespace gp::novice
