// The counters of the novice-benefits activity (object "NewAddHbData", one per game), each
// stored under its own key the moment it grows (through NoviceCounters, the one keeper of
// those keys). AddPassLevel counts a level only once: when
// the stored "HighestLevel" is below it, and then stores it as the new highest.
#pragma once

#include "app/Instance.h"
#include "toolkit/Component.h"

namespace tk {
class Node;
}

namespace gp {

class NewAddHbData : public tk::Component {
public:
    static inline InstanceOf<NewAddHbData> Instance;

    float newPlayerHb = 0;
    float moneyhb = 0;
    int passlevel = 0;
    int finishTask = 0;
    int watchVideo = 0;

    void AddNewPlayerHb(float newhb);
    void AddMoneyHb(float hb);
    void AddPassLevel(int levels, int adds);
    void AddFinishTask(int task);
    void AddWatchVideo(int videonum);
    // The fields again from the store.
    void Reload();

protected:
    void Awake() override;
};

void BuildNewAddHbData(tk::Node& root);

}  // namespace gp
