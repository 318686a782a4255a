/*
 * Keeps the progress, level and claim state of the daily tasks in the prefs. Each task has a JSON
 * record under its number and two integers beside it, for the level and the claim state.
 * AddProgress and Claim follow the same path: StartDay clears an old day, Load reads a checked
 * state, and the changes go out in one batch. Load corrects bad values only in what it returns. A
 * successful claim raises a separate, capped count, which DayStart sets back to 0 on a new day.
 */
#include "daily/MeiRiRenWu.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

namespace gp {

// Callers pass the array position, one less than the task's number: position 2 is task "3". The
// table is static, so references and pointers into it stay valid. The targets of a task must rise,
// since progress carries over from level to level.
const std::array<MeiRiTask, 7>& MeiRiTasks() {
    static const std::array<MeiRiTask, 7> tasks{{
        {"1", {1}, 1, "每日登陆", ""},
        {"2", {5, 10, 20}, 1, "累计游戏", "分钟"},
        {"3", {1, 3, 5}, 1, "观看视频", "次"},
        {"4", {1, 3, 5}, 1, "幸运抽奖", "次"},
        // No event counts for it: shown finished until a task of its own is defined.
        {"5", {}, 1, "更多任务 敬请期待", ""},
        {"6", {1, 3, 5}, 1, "使用道具", "次"},
        {"7", {1, 2}, 1, "复活继续游戏", "次"},
    }};
    return tasks;
}

// Task "3" stores its record under "3", its level under "3index" and its claim state under
// "3HBType". Changing either suffix would orphan what players have stored.
std::string IndexKey(std::string_view number) { return std::string(number) + "index"; }
std::string HBTypeKey(std::string_view number) { return std::string(number) + "HBType"; }

namespace {

const MeiRiTask* TaskAt(int taskIndex) {
    if (taskIndex < 0 || taskIndex >= kMeiRiTaskCount) {
        spdlog::warn("daily task index {} is not one of the seven tasks", taskIndex);
        return nullptr;
    }
    return &MeiRiTasks()[static_cast<std::size_t>(taskIndex)];
}

// Returns nothing for a damaged record, so that Load starts afresh; a field that is merely absent
// keeps its TaskItem default.
std::optional<TaskItem> ParseRecord(std::string_view number, const std::string& text) {
    // With false as the last argument, bad JSON gives a discarded value instead of an exception.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        spdlog::warn("daily task {}: stored record is not a JSON object; read as a fresh task", number);
        return std::nullopt;
    }
    TaskItem item;
    auto isTask = j.find("isTask");
    auto current = j.find("currentTask");
    auto finsh = j.find("isfinsh");
    // Types are checked before any get call, which would throw on a mismatch.
    if ((isTask != j.end() && !isTask->is_boolean()) || (current != j.end() && !current->is_number_integer()) ||
        (finsh != j.end() && !finsh->is_string())) {
        spdlog::warn("daily task {}: stored record holds wrong types; read as a fresh task", number);
        return std::nullopt;
    }
    if (isTask != j.end()) item.isTask = isTask->get<bool>();
    if (current != j.end()) {
        // Read as a wide integer so that the range check sees the real number. Cut to 32 bits
        // first, 4294967297 would pass as 1.
        const auto value = current->get<long long>();
        if (value < 0 || value > 1'000'000) {
            spdlog::warn("daily task {}: stored progress {} is out of range; read as a fresh task", number, value);
            return std::nullopt;
        }
        item.currentTask = static_cast<int>(value);
    }
    if (finsh != j.end()) item.isfinsh = finsh->get<std::string>();
    return item;
}

void SaveRecord(plat::PrefStore& prefs, std::string_view number, const TaskItem& item) {
    // The field names must match those ParseRecord looks for, or progress would read back as
    // defaults.
    nlohmann::json j{{"isTask", item.isTask}, {"currentTask", item.currentTask}, {"isfinsh", item.isfinsh}};
    prefs.SetText(number, j.dump());
}

}  // namespace

TaskState MeiRiRenWu::Load(const plat::PrefStore& prefs, int taskIndex) {
    TaskState state;
    const MeiRiTask* task = TaskAt(taskIndex);
    if (!task) return state;
    if (task->taskValue.empty()) {
        state.hbType = kFinished;
        return state;
    }
    const std::string text = prefs.GetText(task->number, "");
    // Without a usable record the stored level and claim state are ignored too, so the three never
    // mix.
    if (text.empty()) return state;
    auto record = ParseRecord(task->number, text);
    if (!record) return state;
    state.record = *record;

    const int levels = static_cast<int>(task->taskValue.size());
    state.index = prefs.GetInt(IndexKey(task->number), 0);
    if (state.index < 0 || state.index >= levels) {
        spdlog::warn("daily task {}: stored level {} is out of range; read as 0", task->number, state.index);
        // The level is used as an index into taskValue below and in the callers, so it must be in
        // range from here on.
        state.index = 0;
    }
    state.hbType = prefs.GetInt(HBTypeKey(task->number), kInProgress);
    if (state.hbType < kInProgress || state.hbType > kFinished) {
        spdlog::warn("daily task {}: stored claim state {} is out of range; read as 0", task->number, state.hbType);
        state.hbType = kInProgress;
    }
    // A record marked as done outweighs the stored claim state.
    if (state.record.isTask) state.hbType = kFinished;
    // A claimable mark needs the progress behind it.
    if (state.hbType == kClaimable && state.record.currentTask < task->taskValue[static_cast<std::size_t>(state.index)]) {
        spdlog::warn("daily task {}: marked claimable below its target; read as in progress", task->number);
        // Example: task "3" at level 1 needs 3 videos; a claimable mark with only 2 counted falls
        // back to in progress.
        state.hbType = kInProgress;
    }
    return state;
}

// Does nothing when called again on the same day. On a new day, rewards that were reached but not
// claimed are dropped with the old progress.
void MeiRiRenWu::StartDay(plat::PrefStore& prefs, const plat::LocalDateTime& today) {
    if (kNowDay.IsToday(prefs, today)) return;
    plat::PrefBatch batch(prefs);
    for (const MeiRiTask& task : MeiRiTasks()) {
        prefs.Delete(task.number);
        prefs.SetInt(IndexKey(task.number), 0);
        prefs.SetInt(HBTypeKey(task.number), kInProgress);
    }
    // Stored in the same batch as the reset. Without the stamp, the next call would wipe today's
    // progress again.
    kNowDay.Store(prefs, today);
}

void MeiRiRenWu::DayStart(plat::PrefStore& prefs, const plat::LocalDateTime& today) {
    if (!kSaveMeiRiTiXianDate.IsToday(prefs, today)) {
        plat::PrefBatch batch(prefs);
        kSaveMeiRiTiXianDate.Store(prefs, today);
        plat::Set(prefs, kMeiRiTiXianHBNum, 0);
    }
    // Runs before the login is counted, so that the reset cannot erase it.
    StartDay(prefs, today);
    // A stamp of its own makes the login count once a day, however often the game starts. Task "1"
    // needs 1, so it becomes claimable at once.
    if (!kSavedaydate.IsToday(prefs, today)) {
        plat::PrefBatch batch(prefs);
        AddProgress(prefs, 0, today);
        kSavedaydate.Store(prefs, today);
    }
}

bool MeiRiRenWu::AddProgress(plat::PrefStore& prefs, int taskIndex, const plat::LocalDateTime& today) {
    const MeiRiTask* task = TaskAt(taskIndex);
    if (!task || task->taskValue.empty()) return false;
    StartDay(prefs, today);
    TaskState state = Load(prefs, taskIndex);
    if (state.hbType == kFinished || state.AllLevelsReached(*task)) return false;

    state.record.currentTask += task->addValue;
    plat::PrefBatch batch(prefs);
    // Only an open level changes state. First video of task "3": progress 1 meets target 1, so it
    // becomes claimable. A second video before the claim raises progress to 2 and leaves the mark
    // as it is.
    if (state.hbType == kInProgress && state.record.currentTask >= task->taskValue[static_cast<std::size_t>(state.index)]) {
        prefs.SetInt(HBTypeKey(task->number), kClaimable);
    }
    state.record.isfinsh = "false";
    // Reaching a target does not finish the task; only claiming its last level does.
    state.record.isTask = false;
    SaveRecord(prefs, task->number, state.record);
    kNowDay.Store(prefs, today);
    return true;
}

bool MeiRiRenWu::Claim(plat::PrefStore& prefs, int taskIndex, const plat::LocalDateTime& today) {
    const MeiRiTask* task = TaskAt(taskIndex);
    if (!task) return false;
    // Clears an old day first, so a reward left from yesterday can no longer be claimed.
    StartDay(prefs, today);
    TaskState state = Load(prefs, taskIndex);
    if (state.hbType != kClaimable) {
        spdlog::info("daily task {} is not claimable; nothing paid", task->number);
        return false;
    }
    // The raised count and the task's new state belong in one batch, so that a level is not left
    // claimable after it was paid.
    plat::PrefBatch batch(prefs);
    AddHBNum(prefs);
    const int levels = static_cast<int>(task->taskValue.size());
    if (state.index + 1 < levels) {
        ++state.index;
        prefs.SetInt(IndexKey(task->number), state.index);
        // Progress is kept between levels. With 3 videos counted, claiming the target of 1 makes
        // the target of 3 claimable immediately; with 2 it goes back to in progress.
        const bool reached = state.record.currentTask >= task->taskValue[static_cast<std::size_t>(state.index)];
        prefs.SetInt(HBTypeKey(task->number), reached ? kClaimable : kInProgress);
    } else {
        prefs.SetInt(HBTypeKey(task->number), kFinished);
        state.record.isTask = true;
        SaveRecord(prefs, task->number, state.record);
    }
    return true;
}

int MeiRiRenWu::HBNum(const plat::PrefStore& prefs) {
    const int n = plat::Get(prefs, kMeiRiTiXianHBNum, 0);
    if (n < 0 || n > kMaxHBNum) {
        spdlog::warn("MeiRiTiXianHBNum holds {}, out of range; read as {}", n, std::clamp(n, 0, kMaxHBNum));
        // Gives the nearest allowed value, so -4 reads as 0. The stored number is left as it is.
        return std::clamp(n, 0, kMaxHBNum);
    }
    return n;
}

// Returns the count after the call; at kMaxHBNum it is returned unchanged and nothing is written.
int MeiRiRenWu::AddHBNum(plat::PrefStore& prefs) {
    int n = HBNum(prefs);
    if (n <= kMaxHBNum - 1) {
        ++n;
        plat::Set(prefs, kMeiRiTiXianHBNum, n);
    }
    return n;
}

// Expects a state from Load for the same task, since the level is used as an index unchecked.
// Progress is capped for display: 7 videos at the target of 5 show as 5/5.
std::string MeiRiRenWu::Text(const MeiRiTask& task, const TaskState& state) {
    if (task.number == "1") return "每日登陆";
    if (task.taskValue.empty()) return std::string(task.taskStartContent);
    const int target = task.taskValue[static_cast<std::size_t>(state.index)];
    return std::string(task.taskStartContent) + "<color=#07C060>" + std::to_string(std::min(state.record.currentTask, target)) +
           "</color>/" + std::to_string(target) + std::string(task.taskEndContent);
}

}  // namespace gp
