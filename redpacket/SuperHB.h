// The super red packet on the game screen (object "SuperHB", its button "superHBBtn"): a
// chain of three tasks in order — destroy more than 100 stars (A), log in on 3 days (B),
// watch more than 10 rewarded videos (C). Each completed task is marked reported by the
// panel's button (TaskBack) or by the host's TaskCallBack("onTaskCompleted"); B counts days
// only once A is reported, C counts videos only once B is reported. The marks stay local:
// the host learns of them through its own answer.
//
// Stored: "DayCount", "AdCount", "TimeDay" (+ "TimeDayFull"), "HasSendA", "HasSendB",
// "HasSendC" ("true"/"false"); the star count is the game view's "JudgeDeleteStar".
// Every watched rewarded video reaches AddadClikCount through the host route kVideoWatched
// (registered by the red-packet feature). The hint under the button is judged again in the first frame after
// the stars, days or videos it counts change.
#pragma once

#include <optional>

#include <string>

#include "app/DayStamp.h"
#include "app/Instance.h"
#include "platform/core/PrefStore.h"
#include "redpacket/ClockRules.h"
#include "toolkit/Components.h"

namespace gp {

class SuperHBPanel;

inline constexpr plat::PrefKey<int> kSuperDayCount{"DayCount"};
inline constexpr plat::PrefKey<int> kSuperAdCount{"AdCount"};
inline constexpr DayStamp kSuperTimeDay{"TimeDay", DayStamp::Form::Int};
inline constexpr plat::PrefKey<std::string> kSuperHasSendA{"HasSendA"};
inline constexpr plat::PrefKey<std::string> kSuperHasSendB{"HasSendB"};
inline constexpr plat::PrefKey<std::string> kSuperHasSendC{"HasSendC"};

class SuperHB : public tk::Component {
public:
    static inline InstanceOf<SuperHB> instance;

    int today = 0;
    tk::Button* superHBBtn = nullptr;
    SuperHBPanel* superhb = nullptr;
    tk::Text* littleTask = nullptr;
    bool taskAIsCom = false, taskBIsCom = false, taskCIsCom = false;
    bool hasSendA = false, hasSendB = false, hasSendC = false;
    int days = 1;
    int adClikCount = 0;

    void SuperHbUpDate();
    void JudgeTask();
    void UpDateTask();
    void TaskBack();
    void TaskCallBack(const std::string& state);
    void AddadClikCount();
    // The button: shows the panel (made on first use).
    void OpenPanel();

    clockrules::ChainState State() const;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update(float dt) override;

private:
    tk::Sequence Shown();
    // What the tasks were last judged on; none until the first judgement after showing.
    std::optional<clockrules::ChainState> judged_;
    // Marks every completed task reported (stored with its mark).
    void MarkReported();
};

void BuildSuperHB(tk::Node& gameView);

}  // namespace gp
