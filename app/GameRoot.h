// The scene's root object: starts the view framework on its first frame, holds the test
// switch and the one-second click guard that debounces video requests, ends the analytics
// funnel of T, and takes the host's messages addressed to "GameRoot".
//
// `istest` comes from the developer flag of GameOptions only; nothing stored and nothing
// the host sends can set it. Analytics events are written to the analytics log and go
// nowhere else; no rule reads them.
#pragma once

#include <functional>
#include <string>

#include "app/Analytics.h"
#include "app/Instance.h"
#include "toolkit/Component.h"
#include "toolkit/Node.h"

namespace gp {

// The analytics functions are the funnel's (app/Analytics.h), the same as T's.
class GameRoot : public tk::Component, public AnalyticsFunnel {
public:
    static inline InstanceOf<GameRoot> Instance;

    tk::Node* mainCamera = nullptr;
    tk::Node* tixianPanel = nullptr;
    tk::Component* rewardPanel = nullptr;
    bool istest = false;
    bool iswaitzerofive = false;
    // The level-pass red packet's "open the next panel and close", run by MoneyCallback;
    // set by that view while it lives.
    std::function<void()> moneyCallbackRoute;
    // The super red packet's TaskCallBack, set by it while it lives.
    std::function<void(const std::string&)> taskCallbackRoute;
    // The text of the task-reward answer being handled, for that route.
    std::string lastMoneyCallback;

    void OnclickWait();
    tk::Sequence WaitZeroFive();

    // --- host messages
    // The host's answer to a task reward: two numbers joined by ","; they are not used.
    void MoneyCallback(const std::string& curtotal);
    // The host's task answer; "onTaskCompleted" marks the super red packet's completed tasks.
    void TaskCallBack(const std::string& state);
    void Wakeup() {}
    bool JudgeTanHB() { return false; }

protected:
    void Awake() override;
    void Start() override;

private:
    void RegisterHostMessages();
};

}  // namespace gp
