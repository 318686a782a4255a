// The daily withdrawal tasks as rules over the preference store, apart from their view, so
// every game event counts and is stored at once whether or not the view was ever opened.
//
// Seven tasks, named "1" … "7" (the names key their preferences). A task has target levels;
// its progress grows by `addValue` per event. Reaching the current level's target makes it
// claimable (number + "HBType" = 1); a claim moves it to the next level, which may be
// claimable at once; the claim of the last level finishes it for the day (HBType 2, record
// isTask true). Progress stops once it reaches the last target.
//
// Records belong to the day stamped under "NowDay": the first operation on another day
// deletes the records "1" … "7" and sets every number + "index" and number + "HBType" back
// to 0, so nothing claimable survives into the next day.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/DayStamp.h"
#include "platform/core/DateTime.h"
#include "platform/core/PrefStore.h"

namespace gp {

struct MeiRiTask {
    std::string_view number;
    std::vector<int> taskValue;  // target of each level; empty: shown finished, never counts
    int addValue = 1;
    std::string_view taskStartContent;
    std::string_view taskEndContent;
};

// The seven tasks in list order (index = task number − 1).
const std::array<MeiRiTask, 7>& MeiRiTasks();

inline constexpr int kMeiRiTaskCount = 7;
enum HBType : int { kInProgress = 0, kClaimable = 1, kFinished = 2 };

// The saved record under the task's number.
struct TaskItem {
    bool isTask = false;
    int currentTask = 0;
    std::string isfinsh = "false";
};

struct TaskState {
    TaskItem record;
    int index = 0;   // current level
    int hbType = kInProgress;
    bool AllLevelsReached(const MeiRiTask& task) const {
        return task.taskValue.empty() || record.currentTask >= task.taskValue.back();
    }
};

inline constexpr DayStamp kNowDay{"NowDay", DayStamp::Form::Int};
inline constexpr DayStamp kSaveMeiRiTiXianDate{"SaveMeiRiTiXianDate"};
inline constexpr DayStamp kSavedaydate{"Savedaydate"};
inline constexpr plat::PrefKey<int> kMeiRiTiXianHBNum{"MeiRiTiXianHBNum"};
inline constexpr int kMaxHBNum = 46;

std::string IndexKey(std::string_view number);   // number + "index"
std::string HBTypeKey(std::string_view number);  // number + "HBType"

struct MeiRiRenWu {
    // A task's stored state; bad records read as a fresh task, with a log line.
    static TaskState Load(const plat::PrefStore& prefs, int taskIndex);
    // Drops the records of another day (see the header).
    static void StartDay(plat::PrefStore& prefs, const plat::LocalDateTime& today);
    // The day start of the game: a new day clears the claimed-packet count; the first start
    // of a day counts the daily login (task index 0).
    static void DayStart(plat::PrefStore& prefs, const plat::LocalDateTime& today);
    // One event for task `taskIndex` (0..6). False when nothing changed.
    static bool AddProgress(plat::PrefStore& prefs, int taskIndex, const plat::LocalDateTime& today);
    // The claim of the task's current level. False (and nothing stored) when it is not
    // claimable. Counts one claimed packet.
    static bool Claim(plat::PrefStore& prefs, int taskIndex, const plat::LocalDateTime& today);
    // The claimed-packet count, stopping at 46.
    static int HBNum(const plat::PrefStore& prefs);
    static int AddHBNum(plat::PrefStore& prefs);
    // The task line: "每日登陆" for task "1", otherwise the progress of the current level.
    static std::string Text(const MeiRiTask& task, const TaskState& state);
};

}  // namespace gp
