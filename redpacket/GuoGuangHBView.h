// The level-pass red packet (object "GuoGuangHBView", loader panel 7): shown at the verdict
// of every passed regular level, over the level banner. It draws nothing: both its buttons
// have the host pay. While task reward 11/1 (then 11/2) is unclaimed it asks for that without
// a video, and marks it asked, so a level pass cannot claim it again until the next login
// says it is still open; after that it asks for a rewarded video of type 2. The host answers
// a task reward with GameRoot.MoneyCallback and a video with the coin answer; either opens
// the reward panel and closes this view. A MoneyCallback it did not ask for does nothing.
#pragma once

#include "app/Instance.h"
#include "toolkit/Components.h"
#include "toolkit/Scene.h"

namespace gp {

class GuoGuangHBView : public tk::Component {
public:
    static inline InstanceOf<GuoGuangHBView> Instance;

    tk::Button* KAI = nullptr;
    tk::Button* Close = nullptr;
    tk::Image* tip = nullptr;
    tk::Text* bili = nullptr;
    tk::Text* tip_txt = nullptr;
    bool isNextPanel = false;
    tk::Vec3 originPos{};
    tk::CanvasGroup* myCanvas = nullptr;
    tk::Template doublePanlePrefab;
    tk::Template ADTip2;
    bool isthreeOk = true;
    float times = 0;

    void OpenPanel();
    void ClosePanel();
    void ShowVideo();
    void OpenNextPanel();
    void KaiShowNext();
    void GiveCoinEvent();

    // Whether a task reward asked from here still waits for the host's answer.
    bool AwaitingTaskReward() const { return awaitingTask_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update(float dt) override;

private:
    void OnMoneyCallback();

    bool shown_ = false;
    bool awaitingTask_ = false;
};

tk::Node& BuildGuoGuangHBView(tk::Node& parent);

}  // namespace gp
