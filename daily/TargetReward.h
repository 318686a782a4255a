// Level milestones: at 5, 10, 25, 50, 100 and 300 passed levels one milestone each becomes
// claimable; a claim pays a red packet through the plain red-packet panel.
//
// The milestones' state lives in the preference store ("TargetReward", "LevelTrue" + target,
// "TargetItem<target>_Fill", "TipsIsOpen", "AllResult") and the level flow counts a passed
// level through the static IsComplete whether or not the panel has been made. The panel
// ("TargetReward", made by its entry "OpenTargetReward" on first use) and the entry's tip
// marker show that state. Claims are stored with their marks in one batch before the plain
// panel opens, so a claim is never paid twice.
#pragma once

#include <vector>

#include "app/Instance.h"
#include "toolkit/Components.h"

namespace gp {

class TargetReward;

class TargetRewardItem : public tk::Component {
public:
    int targetCount = 5;
    int itemState = 0;  // 0 target not yet met, 1 claimable, 2 claimed
    bool isReceive = false;
    tk::Image* value = nullptr;  // progress bar
    tk::Text* text = nullptr;    // progress label
    tk::Node* redImg = nullptr;
    tk::Node* okImg = nullptr;
    tk::Node* haveRe = nullptr;
    tk::Button* receiveBtn = nullptr;
    tk::Text* receiveTxt = nullptr;
    TargetReward* targetReward = nullptr;
    float addValue = 0;  // 1 / targetCount
    int oldCount = 0;    // levels passed when the milestone was shown

    // Applies the look of a state (0, 1, 2).
    void SetItemState(int state);
    // Bar and label for `done` passed levels.
    void ShowProgress(int done);

protected:
    void Awake() override;
};

class TargetReward : public tk::Component {
public:
    static inline InstanceOf<TargetReward> Instance;

    std::vector<TargetRewardItem*> receiveBtns;  // the six milestones, in order
    tk::Node* btn = nullptr;                     // the entry button on the game screen
    tk::Node* tip = nullptr;                     // the tip marker on the entry
    tk::Node* body = nullptr;
    tk::Button* closeBtn = nullptr;

    // Counts a passed level: `level` is the new current level (levels passed + 1).
    static void IsComplete(int level);
    // Shows the panel, making it on first use.
    static void Open();
    // The claim press of milestone `index` (0..5).
    void Receive(int index);
    // Shows (with the open animation) or hides (with the close animation) the panel.
    void SetTransform(bool isOpen);
    // Hides the panel and its entry button for good (the last milestone is claimed).
    void CloserGame();
    // Shows the tip marker while a milestone waits to be claimed; true if it shows.
    bool CanReceive();
    // Redraws every milestone from the stored state.
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;
};

// The entry's behaviour: opens the panel, carries the tip marker, and goes once every
// milestone is claimed.
class TargetRewardEntry : public tk::Component {
public:
    static inline InstanceOf<TargetRewardEntry> Instance;
    tk::Button* button = nullptr;
    tk::Node* tip = nullptr;
    void Refresh();

protected:
    void Awake() override;
};

void BuildTargetRewardEntry(tk::Node& gameView);
tk::Node& BuildTargetReward(tk::Node& parent);

}  // namespace gp
