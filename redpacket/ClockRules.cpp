/*
 * Turns stored counters, a balance, a random draw and a configuration text into decisions the
 * views act on. Tap returns the state for the following tap inside its result, refused or not. The
 * super red packet runs in order: CountLoginDay works out the day and video counts, CompletedTasks
 * judges a ChainState, and HintLine and PanelTask put that judgement into words. No function keeps
 * anything between calls, and only the configuration reader logs.
 */
#include "redpacket/ClockRules.h"

#include <algorithm>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "bridge/JsonFields.h"
#include "platform/core/Format.h"

namespace gp::clockrules {

// A count of 0 gives 60 seconds, 4 gives 900, and 5 gives nullopt. The range test must come before
// the cast, which would turn a negative count into a huge index.
std::optional<int> WaitAfterClaim(int claimsBefore) {
    if (claimsBefore < 0 || claimsBefore >= static_cast<int>(kTimedWaits.size())) return std::nullopt;
    return kTimedWaits[static_cast<std::size_t>(claimsBefore)];
}

// A negative time reads "0:00". Minutes do not roll over into hours, so 3600 gives "60:00".
std::string CountdownText(int secondsLeft) {
    const int seconds = std::max(0, secondsLeft);
    return std::to_string(seconds / 60) + ":" + plat::text::TwoDigits(seconds % 60);
}

// Both ends are allowed: 0 and 86400 pass, while -1 and 86401 are refused.
std::optional<int> CheckedRemaining(int stored) {
    if (stored < 0 || stored > kMaxRemainingSeconds) return std::nullopt;
    return stored;
}

TapResult Tap(const TapState& state, float balance, int draw, const TapConfig& config) {
    TapResult result;
    result.next = state;
    // With a limit of 10, counts 0 to 9 still play and 10 refuses. The result's next state is
    // already a copy of the old one, so a caller can store it either way.
    if (state.rewardHbCounts > config.limittimes - 1) {
        result.refused = true;
        return result;
    }
    TapState& next = result.next;
    // The clamp keeps an out-of-range count from jumping past the equality test that ends the
    // cycle: 12 becomes 7 and this is tap 8, -3 becomes 0 and this is tap 1.
    next.onclickNum = std::clamp(state.onclickNum, 0, kTapsPerCycle - 1) + 1;
    result.tapNumber = next.onclickNum;
    const bool belowCap = balance < kBalanceCap;
    const bool mayShow = !state.isRewardViewShow && belowCap;
    // A chance of 0.3 becomes 3, so draws 1, 2 and 3 win and 4 to 10 lose.
    const bool lucky = config.chance * 10 >= static_cast<float>(draw) && next.onclickNum >= 2 && next.onclickNum <= 7;
    // Tap 7 needs no luck: it shows the second packet if the cycle has not shown it yet, even with
    // a chance of 0. The balance cap still blocks it.
    if (mayShow && (lucky || next.onclickNum == 7)) {
        result.showSecond = true;
        next.isRewardViewShow = true;
    }
    if (next.onclickNum == kTapsPerCycle) {
        result.cycleDone = true;
        // At the cap the cycle pays 0 but is still counted towards the day's limit below.
        result.pay = belowCap ? config.reward_1 : 0;
        next.onclickNum = 0;
        next.isRewardViewShow = false;
        next.rewardHbCounts = state.rewardHbCounts + 1;
    }
    return result;
}

namespace {
// The returned pointer points into the parent document and is valid only while that document
// lives. A missing or null member is passed over without a log line.
const nlohmann::json* MemberObject(const nlohmann::json& parent, const char* name) {
    auto it = parent.find(name);
    if (it == parent.end() || it->is_null()) return nullptr;
    if (!it->is_object()) {
        spdlog::warn("configuration: {} is not an object; its values keep their defaults", name);
        return nullptr;
    }
    return &*it;
}

void PutFloat(const nlohmann::json& parent, const char* name, const char* path, float lo, float hi, float& field) {
    auto it = parent.find(name);
    if (it == parent.end() || it->is_null()) return;
    if (!it->is_number()) {
        spdlog::warn("configuration: {} is not a number; keeping {}", path, field);
        return;
    }
    const double value = it->get<double>();
    // Written as a negated test so that NaN, which fails every comparison, is refused too. The
    // check is done on the double, before narrowing.
    if (!(value >= lo && value <= hi)) {
        spdlog::warn("configuration: {} = {} is out of range; keeping {}", path, value, field);
        return;
    }
    field = static_cast<float>(value);
}

void PutInt(const nlohmann::json& parent, const char* name, const char* path, int lo, int hi, int& field) {
    auto it = parent.find(name);
    if (it == parent.end() || it->is_null()) return;
    std::optional<int> value = jsonfields::AsInt(*it);
    if (!value || *value < lo || *value > hi) {
        spdlog::warn("configuration: {} is not a whole number from {} to {}; keeping {}", path, lo, hi, field);
        return;
    }
    field = *value;
}
}  // namespace

// The by-value config is the working copy. Each member is judged alone, so a bad reward does not
// stop a good limittimes from being applied.
TapConfig ApplyClickRedPack(std::string_view document, TapConfig config) {
    auto doc = jsonfields::ParseDocument(document, 1024 * 1024, "configuration");
    if (!doc || !doc->is_object()) return config;
    const nlohmann::json* click = MemberObject(*doc, "clickredpack");
    if (!click) return config;
    if (const nlohmann::json* type1 = MemberObject(*click, "type1")) {
        PutFloat(*type1, "reward", "clickredpack.type1.reward", 0, 1, config.reward_1);
        PutInt(*type1, "limittimes", "clickredpack.type1.limittimes", 1, 100, config.limittimes);
    }
    if (const nlohmann::json* type2 = MemberObject(*click, "type2")) {
        PutFloat(*type2, "reward", "clickredpack.type2.reward", 0, 1, config.reward_2);
        PutFloat(*type2, "chance", "clickredpack.type2.chance", 0, 1, config.chance);
    }
    return config;
}

// Going from day 2 to 3 keeps the video count; going from 3 to 4 sets it to 0. A first login gives
// day 1 whatever count was passed in.
LoginDayResult CountLoginDay(int days, int adClikCount, StoredDayIs timeDay) {
    LoginDayResult result{days, adClikCount, false};
    switch (timeDay) {
        case StoredDayIs::Never: result.days = 1; break;
        case StoredDayIs::Today: break;
        case StoredDayIs::AnotherDay:
            result.days = days + 1;
            result.clearSendC = true;
            if (result.days > kDaysForTaskB) result.adClikCount = 0;
            break;
    }
    return result;
}

// Each task requires the one before it, so c implies b and b implies a. Stars must exceed their
// goal (100 is not enough, 101 is), while days and videos only have to reach theirs.
ChainTasks CompletedTasks(const ChainState& state) {
    ChainTasks tasks;
    tasks.a = state.judgeDeleteStar > kStarsForTaskA;
    tasks.b = tasks.a && state.hasSendA && state.days >= kDaysForTaskB;
    tasks.c = tasks.b && state.hasSendB && state.adClikCount >= kVideosForTaskC;
    return tasks;
}

// At exactly 100 stars the difference is 0 but task A needs 101, so the line asks for 1 more. The
// same floor covers a task whose count is full while the report before it is still outstanding.
std::string HintLine(const ChainState& state, const ChainTasks& tasks) {
    // The count never reads 0 while its task is still open.
    if (!tasks.a) return "再消灭" + std::to_string(std::max(1, kStarsForTaskA - state.judgeDeleteStar)) + "个星星可领取";
    if (!tasks.b) return "再登陆" + std::to_string(std::max(1, kDaysForTaskB - state.days)) + "天可领取";
    if (!tasks.c) return "再看" + std::to_string(std::max(1, kVideosForTaskC - state.adClikCount)) + "个视频可领取";
    return {};
}

// Tested from the last stage backwards, so the furthest reported one wins. A task that is complete
// but not yet reported keeps its own line. Stars are shown less one, so 101 stars read 100 of 100
// exactly when task A completes.
TaskLine PanelTask(const ChainState& state, const ChainTasks& tasks) {
    if (tasks.c && state.hasSendC) return {"每次发放1500份，当前剩余0份", kVideosForTaskC, kVideosForTaskC, true};
    if (tasks.b && state.hasSendB) return {"看11次激励视频广告", state.adClikCount, kVideosForTaskC, false};
    if (tasks.a && state.hasSendA) return {"累计登陆3天", state.days, kDaysForTaskB, false};
    return {"消灭100个星星", state.judgeDeleteStar - 1, kStarsForTaskA, false};
}

float ProgressFill(int progress, int goal) {
    if (goal <= 0) return 0;
    return std::clamp(static_cast<float>(progress) / static_cast<float>(goal), 0.0f, 1.0f);
}

// A difference of 30 refreshes and 29 does not. A stored minute of 0 on the same day only starts
// the interval: it is stored without a refresh.
WinnersRefresh JudgeWinners(int storedMinute, StoredDayIs storedDay, int minuteNow) {
    WinnersRefresh result;
    result.refresh = storedDay == StoredDayIs::AnotherDay || (storedMinute != 0 && minuteNow - storedMinute >= 30);
    result.store = result.refresh || storedMinute == 0;
    return result;
}

}  // namespace gp::clockrules
