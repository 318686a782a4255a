// The rules of the prize activities as plain functions: where the turntable stops for a
// coin reward, how the senior chest splits its coins over its slots, which prize table the
// prize panel uses and which prize a draw picks, the highlight's run around the ring, and the
// bar texts. Nothing here draws, stores or asks the host; the panels apply the results.
#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace gp::prizes {

// --- lucky turntable

// The reward class of a spin: 0 small (up to 100 coins), 1 medium (101 to 200), 2 large.
enum class RewardClass { Small = 0, Medium = 1, Large = 2 };

RewardClass ClassOfCoins(int coinNum);
// The stop angles (degrees) a class may draw from: littles, meiddle, lotof.
std::span<const int> StopAngles(RewardClass rewardClass);
// The angle the stop eases toward for a drawn angle v: −720 − (|v| mod 360).
float EndAngleFor(float v);
// The sector (0..7, 45 degrees each, counted clockwise from the one left of the pointer)
// that rests under the pointer for a drawn angle v.
int SectorOfAngle(float v);
// What each sector's art shows: small in 1, 3, 5, 7; medium in 0; large in 2 and 6. Sector 4
// shows a star of thanks; no stop angle reaches it, and it counts as small.
RewardClass SectorClass(int sector);
// The wheel's z angle read as a clockwise angle in (−360, 0].
float ClockwiseAngle(float z);

// --- treasure chest

// Splits C coins over n slots in order: every slot but the last draws c from b − 2 to b + 1
// (b = C / 10) while the running sum is below C, kept at 1 or more and so that each later
// slot can still get a coin (with fewer coins than slots, the first C slots get one each);
// the last slot takes the rest. The shares add up to C. `draw(lo, hiExclusive)` is the
// random source. Empty for n ≤ 0.
std::vector<int> SplitSeniorCoins(int C, int n, const std::function<int(int, int)>& draw);

// --- prize panel

inline constexpr int kPrizeCount = 8;
using PrizeTable = std::array<float, kPrizeCount>;

inline constexpr PrizeTable kArea{0.01f, 0.05f, 0.05f, 0.07f, 0.09f, 0.23f, 0.23f, 0.27f};
inline constexpr PrizeTable kPhone65{0.01f, 0.02f, 0.05f, 0.03f, 0.09f, 0.23f, 0.27f, 0.30f};
inline constexpr PrizeTable kPhone95{0.01f, 0, 0.05f, 0, 0.09f, 0, 0.42f, 0.43f};
inline constexpr PrizeTable kHb90{0, 0.05f, 0, 0.07f, 0, 0.20f, 0, 0.68f};
inline constexpr PrizeTable kDef{0, 0, 0, 0, 0, 0, 0, 1};

enum class TableId { Area, Phone65, Phone95, Hb90, Def };
// The table for the cash bar m and the phone bar p.
TableId ChooseTable(float m, float p);
const PrizeTable& TableOf(TableId id);

// Chances in whole ten-thousandths (rounded, so 0.07 is 700 and never 699).
std::array<int, kPrizeCount> Ticks(const PrizeTable& prob);
int TotalTicks(const PrizeTable& prob);
// The prize a draw `a` in [0, TotalTicks) picks: the first k whose ticks span a. A draw past
// the end falls back to the last prize with a chance above 0 (never to the top prize).
int GetPrize(const PrizeTable& prob, int a);

// What a prize adds: the cash bar's gain for 0, 2, 4, 6, the phone bar's for 1, 3, 5.
float CashGain(int prize);
float PhoneGain(int prize);

// The slot of each prize on the ring (`numbers`).
inline constexpr std::array<int, kPrizeCount> kNumbers{4, 2, 6, 0, 7, 5, 1, 3};

struct StepData {
    int index = 0;         // slot
    float waitTime = 0;    // seconds after the previous step
};

struct RunTiming {
    float startDur = 0.01f;      // step time of the fast laps
    float durationVal = 0.005f;  // growth of the step time in the slowing laps
    int startLoopTime = 4;       // the lap at which slowing begins
    int loopTimes = 3;           // slowing laps
};
// The highlight's run over a ring of `ringSize` slots from slot 0: fast laps, then slowing
// laps; it ends, without that step, at the first slowing step on `targetIndex` once
// `loopTimes` slowing laps are complete, so it rests on the slot before `targetIndex`.
std::vector<StepData> RunSchedule(int ringSize, int targetIndex, const RunTiming& timing = {});
// The slot a run toward `targetIndex` rests on.
int RestingSlot(int ringSize, int targetIndex);

// "12.0" → "12/100", "12.3" → "12.3/100", "12" → "12/100".
std::string IsFlosts(const std::string& s);
// True when the text matches "^([0-9]{1,}[.][0-9]*)$".
bool IsFloat(const std::string& s);

}  // namespace gp::prizes
