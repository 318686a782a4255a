#include "redpacket/NewAddHbData.h"

#include <cmath>

#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "platform/core/PrefStore.h"
#include "toolkit/Node.h"

namespace gp {

namespace {
inline constexpr plat::PrefKey<float> kNewPlayerHb{"NewAddPanel_NewPlayerHb"};
inline constexpr plat::PrefKey<float> kMoneyHb{"NewAddPanel_MoneyHb"};
inline constexpr plat::PrefKey<int> kPassLevel{"NewAddPanel_PassLevel"};
inline constexpr plat::PrefKey<int> kFinishTask{"NewAddPanel_FinishTask"};
inline constexpr plat::PrefKey<int> kWatchVideo{"NewAddPanel_WatchVideo"};
inline constexpr plat::PrefKey<int> kHighestLevel{"HighestLevel"};

float ReadAmount(const plat::PrefStore& prefs, plat::PrefKey<float> key) {
    float value = plat::Get(prefs, key, 0.0f);
    if (std::isfinite(value)) return value;
    spdlog::warn("{} holds {}; read as 0", key.name, value);
    return 0;
}
}  // namespace

void NewAddHbData::Awake() {
    Instance = GetHandle<NewAddHbData>();
    const auto& prefs = Svc().prefs;
    newPlayerHb = ReadAmount(prefs, kNewPlayerHb);
    moneyhb = ReadAmount(prefs, kMoneyHb);
    passlevel = plat::Get(prefs, kPassLevel, 0);
    finishTask = plat::Get(prefs, kFinishTask, 0);
    watchVideo = plat::Get(prefs, kWatchVideo, 0);
}

void NewAddHbData::AddNewPlayerHb(float newhb) {
    newPlayerHb += newhb;
    plat::Set(Svc().prefs, kNewPlayerHb, newPlayerHb);
}

void NewAddHbData::AddMoneyHb(float hb) {
    moneyhb += hb;
    plat::Set(Svc().prefs, kMoneyHb, moneyhb);
}

void NewAddHbData::AddPassLevel(int levels, int adds) {
    auto& prefs = Svc().prefs;
    if (plat::Get(prefs, kHighestLevel, 0) >= levels) return;
    passlevel += adds;
    plat::PrefBatch batch(prefs);
    plat::Set(prefs, kPassLevel, passlevel);
    plat::Set(prefs, kHighestLevel, levels);
}

void NewAddHbData::AddFinishTask(int task) {
    finishTask += task;
    plat::Set(Svc().prefs, kFinishTask, finishTask);
}

void NewAddHbData::AddWatchVideo(int videonum) {
    watchVideo += videonum;
    plat::Set(Svc().prefs, kWatchVideo, watchVideo);
}

void BuildNewAddHbData(tk::Node& root) { root.AddChild("NewAddHbData").AddComponent<NewAddHbData>(); }

}  // namespace gp
