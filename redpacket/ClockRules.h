// The rules of the red packets on the clock as plain functions: the timed red packet's waits,
// the countdown label, the tap red packet's cycles and its configuration members, and the
// super red packet's task chain. The views apply their results; nothing here draws, stores
// or calls out.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/DayStamp.h"

namespace gp::clockrules {

// --- timed red packet and rain button

// The waits after the first five claims of a day; the sixth claim is the day's last.
inline constexpr std::array<int, 5> kTimedWaits{60, 300, 600, 600, 900};
inline constexpr int kTimedClaimsPerDay = static_cast<int>(kTimedWaits.size()) + 1;
// The wait the rain re-arms its button with.
inline constexpr int kRainRearmSeconds = 300;
// A stored remaining time above one day cannot come from a countdown.
inline constexpr int kMaxRemainingSeconds = 24 * 60 * 60;

// The countdown after a claim made when `claimsBefore` claims were already made today;
// nullopt when that claim was the day's last (or the count is out of range).
std::optional<int> WaitAfterClaim(int claimsBefore);

// Whole minutes, ":", seconds in two digits: 60 → "1:00", 59 → "0:59", 905 → "15:05".
std::string CountdownText(int secondsLeft);

// A stored remaining time in whole seconds: nullopt (the caller logs and reads 0) when it is
// negative or longer than a day.
std::optional<int> CheckedRemaining(int stored);

// --- tap red packet

inline constexpr int kTapsPerCycle = 8;
// At or above this balance the tap red packets pay nothing and the second one never shows.
inline constexpr float kBalanceCap = 99;

struct TapConfig {
    float reward_1 = 0.0015f;  // a full cycle
    float reward_2 = 0.003f;   // the second red packet
    int limittimes = 10;       // cycles a day
    float chance = 0.3f;       // of the second red packet on taps 2 to 7
};

struct TapState {
    int onclickNum = 0;             // taps in the current cycle, 0..7 between taps
    bool isRewardViewShow = false;  // the second red packet has shown this cycle
    int rewardHbCounts = 0;         // cycles paid today
};

struct TapResult {
    bool refused = false;     // the day's cycles are used up; nothing changed
    int tapNumber = 0;        // 1..8: the sound and the fill of this tap
    bool showSecond = false;  // show the second red packet now
    bool cycleDone = false;   // the eighth tap: the cycle pays `pay`
    float pay = 0;
    TapState next;
};

// One tap with `draw` a whole number 1..10 (the second red packet's chance).
TapResult Tap(const TapState& state, float balance, int draw, const TapConfig& config);

// The configuration document's "clickredpack" members applied over `config`: only members
// that are present, of the right type and in range replace a value (others are logged).
TapConfig ApplyClickRedPack(std::string_view document, TapConfig config);

// --- super red packet

inline constexpr int kStarsForTaskA = 100;  // more than this many stars
inline constexpr int kDaysForTaskB = 3;
inline constexpr int kVideosForTaskC = 11;  // more than 10 videos

struct ChainState {
    int judgeDeleteStar = 0;
    int days = 1;
    int adClikCount = 0;
    bool hasSendA = false;
    bool hasSendB = false;
    bool hasSendC = false;
    friend bool operator==(const ChainState&, const ChainState&) = default;
};

struct ChainTasks {
    bool a = false, b = false, c = false;
};

// What a login day does to the chain, once task A is reported: the first counted day is 1;
// each new day adds one, reopens task C (its report is cleared) and, from the fourth day
// on, restarts the video count.
struct LoginDayResult {
    int days = 1;
    int adClikCount = 0;
    bool clearSendC = false;
};
LoginDayResult CountLoginDay(int days, int adClikCount, StoredDayIs timeDay);

// Which tasks are complete: A after more than 100 stars; B once A is reported and 3 days
// are counted; C once B is reported and more than 10 videos are counted.
ChainTasks CompletedTasks(const ChainState& state);

// The small hint under the super red packet; empty when every task is complete.
std::string HintLine(const ChainState& state, const ChainTasks& tasks);

// The panel's task line: its text, progress and goal (the progress shows progress / goal,
// never past full).
struct TaskLine {
    std::string content;
    int progress = 0;
    int goal = 1;
    bool allDone = false;  // every task is reported: nothing is left today
};
TaskLine PanelTask(const ChainState& state, const ChainTasks& tasks);
float ProgressFill(int progress, int goal);

// The winners list is drawn anew on another day and every 30 minutes; `storedMinute` 0 means
// never drawn. `store`: write the minute and the day.
struct WinnersRefresh {
    bool refresh = false;
    bool store = false;
};
WinnersRefresh JudgeWinners(int storedMinute, StoredDayIs storedDay, int minuteNow);

}  // namespace gp::clockrules
