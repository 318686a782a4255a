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

#include "app/Instance.h"
#include "toolkit/Component.h"
#include "toolkit/Node.h"

namespace gp {

class GameRoot : public tk::Component {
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

    // --- analytics funnel (T's functions of the same names end here)
    void Report(const std::string& event);
    void ReportLevel(const std::string& id, const std::string& status, const std::string& duration,
                     const std::string& userlevel);
    void ReportUse(const std::string& item, const std::string& amount, const std::string& coin,
                   const std::string& level, const std::string& userlevel);
    void ReportBuy(const std::string& item, const std::string& amount, const std::string& coin,
                   const std::string& level, const std::string& userlevel);
    void ReportBonus(const std::string& source, const std::string& coin, const std::string& level,
                     const std::string& userlevel);
    void ReportXH(const std::string& str);
    void ReportXHShowGG();
    void ReportXHLevel();
    void SetPerActiveStage();
    void SetPerActiveAdView();
    void OnBackPressed();

protected:
    void Awake() override;
    void Start() override;

private:
    void RegisterHostMessages();
};

}  // namespace gp
