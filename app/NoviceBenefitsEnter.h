// The novice counters of the new-player activity (shown by the novice panel and the red-packet
// launchers) and the one way game events advance them.
//
// The counters live in the preference store, one key each ("NewAddPanel_MoneyHb", …,
// guarded by "HighestLevel" for passed levels), and are read and written there on every
// call, so every reader sees the same figures and nothing is held that a kill could lose.
//
// NoviceBenefitsEnter::AddTask(type) is called by: the level flow (1, each passed regular
// level), DailyTask (2, each claim), the video gates (3, each watched rewarded video) and the
// doubling view's payment (0).
#pragma once

namespace plat {
class PrefStore;
}

namespace gp {

struct NoviceCounters {
    float newPlayerHb = 0;  // the new-player red-packet total, yuan
    float moneyhb = 0;      // red-packet money collected, yuan
    int passlevel = 0;
    int finishTask = 0;
    int watchVideo = 0;

    // Missing keys read 0; a negative or non-finite stored value reads 0 with a log line.
    static NoviceCounters Read(const plat::PrefStore& prefs);

    // Each adds to its counter and stores it at once.
    static void AddNewPlayerHb(plat::PrefStore& prefs, float newhb);
    static void AddMoneyHb(plat::PrefStore& prefs, float hb);
    // Only when the stored "HighestLevel" is below `levels`, which it then becomes.
    static void AddPassLevel(plat::PrefStore& prefs, int levels, int adds);
    static void AddFinishTask(plat::PrefStore& prefs, int task);
    static void AddWatchVideo(plat::PrefStore& prefs, int videonum);
};

struct NoviceBenefitsEnter {
    // 0 adds 3 yuan to the money collected, 1 counts the level T.level as passed, 2 one
    // finished task, 3 one watched video; any other type is logged and changes nothing.
    static void AddTask(int type);
};

}  // namespace gp
