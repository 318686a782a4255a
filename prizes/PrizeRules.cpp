/*
 * Turns coin amounts, bar values and random draws into the results the prize panels show. A spin
 * goes from a coin count to a class, its stop angles and the sector under the pointer. A ring draw
 * goes from the two bars to a table, then through whole-number ticks to a prize, whose slot sets
 * the timed highlight steps. No function keeps state between calls that changes a result.
 */
#include "prizes/PrizeRules.h"

#include <algorithm>
#include <cmath>
#include <regex>

namespace gp::prizes {

namespace {
constexpr std::array<int, 4> kLittles{0, 90, 180, 270};
constexpr std::array<int, 2> kMeiddle{45, 25};
constexpr std::array<int, 2> kLotof{135, 320};
constexpr int kSectors = 8;
constexpr float kSectorDegrees = 45;
constexpr float kTicksPerUnit = 10'000;
}  // namespace

RewardClass ClassOfCoins(int coinNum) {
    if (coinNum > 200) return RewardClass::Large;
    if (coinNum > 100) return RewardClass::Medium;
    return RewardClass::Small;
}

std::span<const int> StopAngles(RewardClass rewardClass) {
    switch (rewardClass) {
        case RewardClass::Large: return kLotof;
        case RewardClass::Medium: return kMeiddle;
        case RewardClass::Small: break;
    }
    return kLittles;
}

float EndAngleFor(float v) { return -720.0f - std::fmod(std::fabs(v), 360.0f); }

int SectorOfAngle(float v) {
    // Bands are centred on multiples of 45 degrees, hence the half sector taken off. Sectors count
    // the other way, so the band is subtracted: 135 gives band 2 and sector 6, 0 gives band −1 and
    // sector 1.
    const int band = static_cast<int>(std::floor((std::fabs(v) - kSectorDegrees / 2) / kSectorDegrees));
    return ((kSectors - band) % kSectors + kSectors) % kSectors;
}

RewardClass SectorClass(int sector) {
    switch (sector) {
        case 0: return RewardClass::Medium;
        case 2:
        case 6: return RewardClass::Large;
        default: return RewardClass::Small;
    }
}

float ClockwiseAngle(float z) {
    // fmod keeps the sign of z, so −90 is lifted to 270 and ends as −90 again, while 90 ends as
    // −270.
    float normal = std::fmod(z, 360.0f);
    if (normal < 0) normal += 360.0f;
    return std::fmod(-(360.0f - normal), 360.0f);
}

std::vector<int> SplitSeniorCoins(int C, int n, const std::function<int(int, int)>& draw) {
    std::vector<int> shares;
    if (n <= 0) return shares;
    shares.reserve(static_cast<std::size_t>(n));
    const int b = C / 10;
    int s = 0;
    for (int k = 0; k < n - 1; ++k) {
        int c = 0;
        if (s < C) {
            // Every slot gets a coin while there are coins for each slot left.
            const int slotsAfter = n - 1 - k;
            // The clamp needs an upper bound of at least 1, which the test ensures. 100 coins over
            // 6 slots draw 8 to 11 each; 3 coins over 6 slots fail the test, so three slots take 1
            // and the rest 0.
            c = C - s > slotsAfter ? std::clamp(draw(b - 2, b + 2), 1, C - s - slotsAfter) : 1;
        }
        shares.push_back(c);
        s += c;
    }
    shares.push_back(C - s);
    return shares;
}

TableId ChooseTable(float m, float p) {
    if (m < 90) {
        if (p < 60) return TableId::Area;
        if (p > 60 && p < 95) return TableId::Phone65;
        if (p >= 95) return TableId::Phone95;
        return TableId::Def;  // exactly 60
    }
    if (p < 95) return TableId::Hb90;
    return TableId::Def;
}

const PrizeTable& TableOf(TableId id) {
    switch (id) {
        case TableId::Area: return kArea;
        case TableId::Phone65: return kPhone65;
        case TableId::Phone95: return kPhone95;
        case TableId::Hb90: return kHb90;
        case TableId::Def: break;
    }
    return kDef;
}

std::array<int, kPrizeCount> Ticks(const PrizeTable& prob) {
    std::array<int, kPrizeCount> ticks{};
    for (std::size_t k = 0; k < prob.size(); ++k) {
        // A negative chance counts as 0, so the spans GetPrize lays end to end cannot overlap.
        ticks[k] = std::max(0, static_cast<int>(std::lround(prob[k] * kTicksPerUnit)));
    }
    return ticks;
}

int TotalTicks(const PrizeTable& prob) {
    int total = 0;
    for (int t : Ticks(prob)) total += t;
    return total;
}

int GetPrize(const PrizeTable& prob, int a) {
    const auto ticks = Ticks(prob);
    int below = 0;
    for (std::size_t k = 0; k < ticks.size(); ++k) {
        // Spans are half open, so a chance of 0 has an empty span: in kPhone95 prize 0 holds 0 to
        // 99 and a draw of 100 picks prize 2.
        if (a >= below && a < below + ticks[k]) return static_cast<int>(k);
        below += ticks[k];
    }
    for (std::size_t k = ticks.size(); k-- > 0;) {
        if (ticks[k] > 0) return static_cast<int>(k);
    }
    return kPrizeCount - 1;
}

float CashGain(int prize) {
    switch (prize) {
        case 0: return 10;
        case 2: return 5;
        case 4: return 1;
        case 6: return 0.3f;
        default: return 0;
    }
}

float PhoneGain(int prize) {
    switch (prize) {
        case 1: return 5;
        case 3: return 3;
        case 5: return 1;
        default: return 0;
    }
}

std::vector<StepData> RunSchedule(int ringSize, int targetIndex, const RunTiming& timing) {
    std::vector<StepData> steps;
    if (ringSize <= 0 || targetIndex < 0 || targetIndex >= ringSize) return steps;
    int lap = 0;
    int slowLapsDone = 0;
    int slowSteps = 0;
    bool previousSlow = false;
    // Every lap is ringSize steps and the walk ends in the lap after the last slowing lap.
    const int limit = ringSize * (timing.startLoopTime + timing.loopTimes + 2);
    for (int i = 0, slot = 0; i < limit; ++i, slot = (slot + 1) % ringSize) {
        if (slot == 0) {
            ++lap;
            // A slow lap is counted on slot 0 of the next one. With 8 slots, target 4 and default
            // timing, laps 1 to 3 are fast, 4 to 6 slow, and lap 7 stops after 52 steps in all,
            // resting on slot 3.
            if (previousSlow) ++slowLapsDone;
        }
        const bool slow = lap >= timing.startLoopTime;
        if (slow && slot == targetIndex && slowLapsDone == timing.loopTimes) break;
        // slowSteps is not reset per lap, so the wait grows from 0.005 s to 0.14 s at that run's
        // 28th slow step.
        const float wait = slow ? static_cast<float>(++slowSteps) * timing.durationVal : timing.startDur;
        steps.push_back({slot, wait});
        previousSlow = slow;
    }
    return steps;
}

int RestingSlot(int ringSize, int targetIndex) { return (targetIndex + ringSize - 1) % ringSize; }

std::string IsFlosts(const std::string& s) {
    const std::size_t dot = s.find('.');
    if (dot == std::string::npos) return s + "/100";
    const std::string whole = s.substr(0, dot);
    const std::string fraction = s.substr(dot + 1);
    // Only a fraction of exactly "0" is dropped; "12.00" keeps its digits.
    if (fraction == "0") return whole + "/100";
    return whole + "." + fraction + "/100";
}

bool IsFloat(const std::string& s) {
    static const std::regex pattern("^([0-9]{1,}[.][0-9]*)$");
    return std::regex_match(s, pattern);
}

}  // namespace gp::prizes
