// The daily withdrawal view (object "MeiRiTiXianView"): the local balance, the day's claimed
// red packets and the seven daily tasks (`ItemManger` with the `ItemController`s "1" … "7").
//
// The tasks' rules and their stored state are MeiRiRenWu (daily/MeiRiRenWu.h); the view
// shows them and runs the claims. A claim is the task's "领取" button (NextTarget): it asks
// for the task list's video (object "ItemManger", 3-second guard, tip "广告还未加载好") and
// remembers the task (AskedTask). Only the host's "suss" for that request claims
// (JudgeOnClick), counts a watched video (task 3) and opens the doubling view
// (OpenGiveHBDoubleView(2)), all in one write batch. Made on first use by its entry
// "OpenMeiRiTiXianView", then shown and hidden.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/Instance.h"
#include "bridge/ViewVideoGate.h"
#include "toolkit/Components.h"
#include "toolkit/Scene.h"

namespace gp {

class MeiRiTiXianView;

class ItemController : public tk::Component {
public:
    int taskIndex = 0;  // position in ItemManger.itemControllers
    tk::Text* taskText = nullptr;
    // State pictures: [0] in progress, [1] claimable (the claim button), [2] finished.
    std::array<tk::Node*, 3> obj{};
    // The shown state, as last read from the store.
    bool isTask = false;
    int currentTask = 0;
    int index = 0;
    std::string isFinsh = "false";

    // Reads the task's stored state and shows it.
    void Init();
    void RefreshText();
    void SetState();
    // One event (the argument is not used).
    void SetTaskProgress(int value);
    // Claim, first part: asks for the video.
    void NextTarget();
    // Claim, second part, after the video: pays nothing itself; false when not claimable.
    bool JudgeOnClick();

private:
    int hbType_ = 0;
};

class ItemManger : public tk::Component {
public:
    static inline InstanceOf<ItemManger> Instance;

    std::vector<ItemController*> itemControllers;
    MeiRiTiXianView* meiRiTiXianView = nullptr;
    // The 3-second guard (isthreeOk, times) and the "no ad" count (addnoAD).
    ViewVideoGate gate;

    void VideoCallback(const std::string& status);
    void RefreshAll();
    // The task whose claim video was asked for and not yet answered; 0 for none (the
    // driver's record names it hbType).
    int AskedTask() const { return askedTask_; }

protected:
    void Awake() override;
    void Update(float dt) override;

private:
    friend class ItemController;
    void AskVideo(int taskNumber);
    void Grant();

    int askedTask_ = 0;
};

class MeiRiTiXianView : public tk::Component {
public:
    static inline InstanceOf<MeiRiTiXianView> Instance;

    tk::Text* playerYuE = nullptr;
    tk::Text* JiFen = nullptr;  // points; nothing writes it
    tk::Text* meiRiTiXianHBNum = nullptr;
    int hbNum = 0;
    std::string saveMeiRiTiXianDate;
    ItemManger* itemManger = nullptr;
    tk::Node* main = nullptr;  // the body that opens and closes with the animation

    void AddHBNum();
    void ShowHBNum();
    void ShowYuE();
    void OpenWeiXin();
    void CloseView();

protected:
    void Awake() override;
    void OnEnable() override;
};

// The entry "OpenMeiRiTiXianView" on the game screen. On the game view's first frame it
// runs the tasks' day start (new-day count reset, the daily login), which must happen
// whether or not the view is ever opened.
class MeiRiTiXianEntry : public tk::Component {
protected:
    void Start() override;
};

// Shows the view, making it on first use.
void OpenMeiRiTiXianView();

void BuildMeiRiTiXianEntry(tk::Node& gameView);

tk::Node& BuildMeiRiTiXianView(tk::Node& parent);

}  // namespace gp
