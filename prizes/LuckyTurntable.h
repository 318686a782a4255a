// The lucky turntable (object "LuckyTurntable"): a wheel of eight sectors that the player
// spins after a rewarded video. The host's coin answer for that video (routed here while
// AndroidCallBack.modularType is 2) decides the reward class and so where the wheel stops;
// when it stops, the reward panel that the coin answer filled is shown.
//
// A spin: full speed is reached over AcceleateTime seconds (0 or less: at once), the wheel
// turns at least _minTime (2 s), then eases toward −720 − a degrees (a drawn from the class's
// stop angles), turning a further 360 + a to 720 + a degrees, and rests at z ≡ −a. Per frame,
// in Update. The start button works only in State::None.
//
// Spins: 10 a day. "ChangeNum" holds the spins left and "ChangeNumDay" the day of the month
// they belong to; the first showing on another day refills them to 10. A spin's decrement is
// stored when the spin is decided, before the wheel moves.
//
// Made on first use by its entry (LoadPanel), then shown and hidden; `Instance`.
#pragma once

#include <functional>
#include <string>

#include "app/DayStamp.h"
#include "app/Instance.h"
#include "bridge/ViewVideoGate.h"
#include "platform/core/PrefStore.h"
#include "prizes/PrizeRules.h"
#include "toolkit/Components.h"
#include "toolkit/Scene.h"

namespace gp {

inline constexpr plat::PrefKey<int> kChangeNum{"ChangeNum"};
inline constexpr DayStamp kChangeNumDay{"ChangeNumDay", DayStamp::Form::Int};

class LuckyTurntable : public tk::Component {
public:
    static inline InstanceOf<LuckyTurntable> Instance;
    static constexpr int kDailySpins = 10;

    enum class State { None = 0, Start = 1, Prepared = 2, End = 3 };

    std::function<void()> OnFinish;
    int velocity = 600;
    tk::Node* node = nullptr;
    tk::Button* btnStart = nullptr;
    tk::Button* back = nullptr;
    // The rim's two lit frames and its unlit picture; `isDown` slows the lights near the end.
    std::string light_ani1 = "prizes/lights_a";
    std::string light_ani2 = "prizes/lights_b";
    bool animator = false;
    bool isDown = false;
    std::string noLight = "prizes/lights_off";
    tk::Image* light_Img = nullptr;
    tk::Node* main = nullptr;
    tk::Node* hbView = nullptr;
    tk::Button* lingqu_btn = nullptr;
    tk::Text* rewardNum = nullptr;
    tk::Text* changesNum = nullptr;
    int changes = kDailySpins;
    float AcceleateTime = 1.0f;
    float _minTime = 2;
    float _tmpAngle = 0;
    float _time = 0;
    float _factor = 0;
    float settingEndAngle = 20;
    int rewardtype = 0;

    void ShowVideoStart();
    void OnStartClick(int coinNum);
    void VideoCallback(const std::string& status);
    void SetOnFinishCallback(std::function<void()> onFinish);
    State CurState() const { return _state; }
    void CurState(State state);
    float EndAngle() const { return _endAngle; }
    void EndAngle(float value);
    float GetCurClockwiseAngle() const;
    void ReduceChange();
    void GiveReward();
    void RewardEvent();
    void CloseAnimator();
    void Back();
    void PlayAnimationOne();
    void PlayerAnimationTwo();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update(float dt) override;

private:
    void RefillForToday();
    void ShowChanges();
    void Stop();
    void ShowRewardPanel();
    tk::Sequence Lights();
    tk::Sequence DownAfter(float seconds);

    State _state = State::None;
    float _endAngle = 0;
    // A video for a spin was asked for and not yet answered with a spin.
    bool asked_ = false;
    // The "suss" of the video it asked for (the coin answer also spins).
    ViewVideoGate gate;
    tk::SequenceId lights_ = 0;
    tk::SequenceId down_ = 0;
};

tk::Node& BuildLuckyTurntable(tk::Node& parent);

}  // namespace gp
