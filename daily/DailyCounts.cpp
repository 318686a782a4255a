/*
 * Keeps three counters per day in the preference store and feeds them from game events. Reading or
 * adding to a known counter goes through Today, which calls Roll first, so a change of day is
 * dealt with before the value is looked at. Passed levels and watched videos are also passed on to
 * the novice benefits.
 */
#include "daily/DailyCounts.h"

#include "app/DayStamp.h"

#include <array>

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/NoviceBenefitsEnter.h"
#include "bridge/AndroidCallBack.h"
#include "daily/TargetReward.h"
#include "platform/core/Clock.h"
#include "platform/core/Format.h"
#include "platform/core/PrefStore.h"

namespace gp {

namespace {
inline constexpr plat::PrefKey<std::string> kDate{"DailyTaskDate"};
constexpr std::array<std::string_view, 3> kCounters{DailyCounts::kLevels, DailyCounts::kVideos, DailyCounts::kMinutes};

std::string CountKey(std::string_view name) { return "DailyTaskCount" + std::string(name); }
}  // namespace

bool DailyCounts::IsCounter(std::string_view name) {
    for (auto c : kCounters) {
        if (c == name) return true;
    }
    return false;
}

std::string DailyCounts::ClaimKey(int i) { return "DailyTaskItem" + std::to_string(i); }

void DailyCounts::Roll() {
    auto& prefs = Svc().prefs;
    const plat::LocalDateTime now = Svc().clock.Local();
    // Forward only: a clock turned back keeps the later day's counts.
    if (!IsNewDaySince(plat::Get(prefs, kDate, ""), now)) return;
    const std::string today = plat::text::FormatDate(now);
    plat::PrefBatch batch(prefs);
    for (auto c : kCounters) prefs.SetInt(CountKey(c), 0);
    for (int i = 0; i < kMaxTasks; ++i) {
        // Only marks that exist are reset, so an unclaimed task gets no key. The indexes run from
        // 0 to 31.
        if (prefs.Has(ClaimKey(i))) prefs.SetInt(ClaimKey(i), 0);
    }
    // The date must change with the zeros: with the old date left, the next Roll would clear the
    // counts again.
    plat::Set(prefs, kDate, today);
}

int DailyCounts::Today(std::string_view name) {
    if (!IsCounter(name)) return 0;
    Roll();
    int n = Svc().prefs.GetInt(CountKey(name), 0);
    if (n < 0) {
        spdlog::warn("daily counts: {} holds {}; it reads as 0", CountKey(name), n);
        return 0;
    }
    return n;
}

void DailyCounts::Add(std::string_view name) {
    if (!IsCounter(name)) {
        spdlog::warn("daily counts: no counter named {}", name);
        return;
    }
    // Today rolls the day first: with 7 stored yesterday, the first event of a new day reads 0 and
    // stores 1.
    int n = Today(name);
    Svc().prefs.SetInt(CountKey(name), n + 1);
}

void OnRegularLevelPassed(int newLevel) {
    TargetReward::IsComplete(newLevel);
    // Task 1 counts passed levels and task 3 below counts videos; task 2 is fed by a claim in
    // DailyTask::OnTaskButton.
    NoviceBenefitsEnter::AddTask(1);
    DailyCounts::Add(DailyCounts::kLevels);
}

void OnRewardedVideoWatched() {
    NoviceBenefitsEnter::AddTask(3);
    DailyCounts::Add(DailyCounts::kVideos);
}

void OnPlayMinute() { DailyCounts::Add(DailyCounts::kMinutes); }

namespace {
// Signs the counts up with the host receiver once the scene's objects are all awake.
class DailyCountsListener : public tk::Component {
protected:
    void Start() override {
        if (auto* receiver = AndroidCallBack::Instance.Get()) receiver->routes.videoWatched.push_back(OnRewardedVideoWatched);
    }
};
}  // namespace

tk::Node& BuildDailyCountsListener(tk::Node& root) {
    tk::Node& node = root.AddChild("DailyCounts");
    node.AddComponent<DailyCountsListener>();
    return node;
}

}  // namespace gp
