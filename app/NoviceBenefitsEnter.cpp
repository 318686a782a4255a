/*
 * Advances the novice counters by read-modify-write steps on the preference store. AddTask maps a
 * task type to one such step, and each step reads the old figure through Amount or Count, so an
 * unusable stored value counts as 0 before the addition. AddPassLevel alone has a guard, the
 * highest level already counted.
 */
#include "app/NoviceBenefitsEnter.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/T.h"
#include "platform/core/PrefStore.h"

namespace gp {

namespace {
inline constexpr plat::PrefKey<float> kNewPlayerHb{"NewAddPanel_NewPlayerHb"};
inline constexpr plat::PrefKey<float> kMoneyHb{"NewAddPanel_MoneyHb"};
inline constexpr plat::PrefKey<int> kPassLevel{"NewAddPanel_PassLevel"};
inline constexpr plat::PrefKey<int> kFinishTask{"NewAddPanel_FinishTask"};
inline constexpr plat::PrefKey<int> kWatchVideo{"NewAddPanel_WatchVideo"};
inline constexpr plat::PrefKey<int> kHighestLevel{"HighestLevel"};
constexpr float kMoneyPerPayment = 3;

float Amount(const plat::PrefStore& prefs, plat::PrefKey<float> key) {
    float v = plat::Get(prefs, key, 0);
    // NaN compares false with 0, so the sign test alone would let it through and later additions
    // would stay NaN.
    if (!std::isfinite(v) || v < 0) {
        spdlog::warn("novice counters: {} holds {}; it reads as 0", key.name, v);
        return 0;
    }
    return v;
}

int Count(const plat::PrefStore& prefs, plat::PrefKey<int> key) {
    int v = plat::Get(prefs, key, 0);
    if (v < 0) {
        spdlog::warn("novice counters: {} holds {}; it reads as 0", key.name, v);
        return 0;
    }
    return v;
}
}  // namespace

NoviceCounters NoviceCounters::Read(const plat::PrefStore& prefs) {
    return {Amount(prefs, kNewPlayerHb), Amount(prefs, kMoneyHb), Count(prefs, kPassLevel), Count(prefs, kFinishTask),
            Count(prefs, kWatchVideo)};
}

void NoviceCounters::AddNewPlayerHb(plat::PrefStore& prefs, float newhb) {
    // Reading through Amount means a stored -2 plus 1.5 is written back as 1.5, not -0.5.
    plat::Set(prefs, kNewPlayerHb, Amount(prefs, kNewPlayerHb) + newhb);
}

void NoviceCounters::AddMoneyHb(plat::PrefStore& prefs, float hb) {
    plat::Set(prefs, kMoneyHb, Amount(prefs, kMoneyHb) + hb);
}

void NoviceCounters::AddPassLevel(plat::PrefStore& prefs, int levels, int adds) {
    // With 7 stored, passing level 7 again changes nothing, while level 10 adds the given amount
    // once, not three times, and stores 10.
    if (plat::Get(prefs, kHighestLevel, 0) >= levels) return;
    // The two writes belong together: a raised highest level without its count would make the next
    // call return early and lose that pass.
    plat::PrefBatch batch(prefs);
    plat::Set(prefs, kPassLevel, Count(prefs, kPassLevel) + adds);
    plat::Set(prefs, kHighestLevel, levels);
}

void NoviceCounters::AddFinishTask(plat::PrefStore& prefs, int task) {
    plat::Set(prefs, kFinishTask, Count(prefs, kFinishTask) + task);
}

void NoviceCounters::AddWatchVideo(plat::PrefStore& prefs, int videonum) {
    plat::Set(prefs, kWatchVideo, Count(prefs, kWatchVideo) + videonum);
}

void NoviceBenefitsEnter::AddTask(int type) {
    auto& prefs = Svc().prefs;
    switch (type) {
        case 0: NoviceCounters::AddMoneyHb(prefs, kMoneyPerPayment); break;
        case 1: NoviceCounters::AddPassLevel(prefs, T.level, 1); break;
        case 2: NoviceCounters::AddFinishTask(prefs, 1); break;
        case 3: NoviceCounters::AddWatchVideo(prefs, 1); break;
        default: spdlog::warn("novice counters: no task of type {}", type); break;
    }
}

}  // namespace gp
