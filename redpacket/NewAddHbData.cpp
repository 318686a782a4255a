#include "redpacket/NewAddHbData.h"

#include "app/Game.h"
#include "app/NoviceBenefitsEnter.h"
#include "toolkit/Node.h"

namespace gp {

// The counters are the store's (app/NoviceBenefitsEnter.h keeps them there); the fields
// are read from it at wake and after each change made through this object. Counts added
// elsewhere (NoviceBenefitsEnter::AddTask, red packets paid) reach the store only, so a
// figure on screen reads NoviceCounters::Read, the one keeper.
void NewAddHbData::Awake() {
    Instance = GetHandle<NewAddHbData>();
    Reload();
}

void NewAddHbData::Reload() {
    const NoviceCounters c = NoviceCounters::Read(Svc().prefs);
    newPlayerHb = c.newPlayerHb;
    moneyhb = c.moneyhb;
    passlevel = c.passlevel;
    finishTask = c.finishTask;
    watchVideo = c.watchVideo;
}

void NewAddHbData::AddNewPlayerHb(float newhb) {
    NoviceCounters::AddNewPlayerHb(Svc().prefs, newhb);
    Reload();
}

void NewAddHbData::AddMoneyHb(float hb) {
    NoviceCounters::AddMoneyHb(Svc().prefs, hb);
    Reload();
}

void NewAddHbData::AddPassLevel(int levels, int adds) {
    NoviceCounters::AddPassLevel(Svc().prefs, levels, adds);
    Reload();
}

void NewAddHbData::AddFinishTask(int task) {
    NoviceCounters::AddFinishTask(Svc().prefs, task);
    Reload();
}

void NewAddHbData::AddWatchVideo(int videonum) {
    NoviceCounters::AddWatchVideo(Svc().prefs, videonum);
    Reload();
}

void BuildNewAddHbData(tk::Node& root) { root.AddChild("NewAddHbData").AddComponent<NewAddHbData>(); }

}  // namespace gp
