// Today's counts that the daily task list reads: levels passed ("GuoGuan"), rewarded videos
// watched ("Video") and minutes played ("Minutes"), each under "DailyTaskCount" + name, and
// the day they belong to under "DailyTaskDate" ("yyyy-MM-dd", the device's local date).
//
// The first read or count on another date starts the day: every count and every daily-task
// claim mark ("DailyTaskItem" + i) returns to 0 in one batch with the new date. Returning on
// the same day of the next month is another day.
#pragma once

#include <string>
#include <string_view>

namespace tk {
class Node;
}

namespace gp {

struct DailyCounts {
    static constexpr std::string_view kLevels = "GuoGuan";
    static constexpr std::string_view kVideos = "Video";
    static constexpr std::string_view kMinutes = "Minutes";
    // The most daily tasks whose claim marks a new day clears.
    static constexpr int kMaxTasks = 32;

    static bool IsCounter(std::string_view name);
    // Today's count of `name` (0 for a name that is no counter).
    static int Today(std::string_view name);
    static void Add(std::string_view name);
    // The claim mark of daily task i, "DailyTaskItem" + i.
    static std::string ClaimKey(int i);
    // Starts a new day if the stored date is not today.
    static void Roll();
};

// The game events that feed these counts and the novice counters; one line at each place (the
// board's through its hooks, set in daily/DailyFeature.cpp).
void OnRegularLevelPassed(int newLevel);  // the verdict of a passed regular board
void OnRewardedVideoWatched();            // a rewarded video answered "suss" to a request
void OnPlayMinute();                      // every 60 s of play

}  // namespace gp
