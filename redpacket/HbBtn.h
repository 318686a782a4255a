// The red-packet-rain button on the game screen (object "HbBtn"): a press while it is
// claimable starts one rain; the rain re-arms it with a 300-second countdown when it ends
// or closes. The button never asks for a video, so a VideoCallback it receives goes through
// its view gate with nothing pending and starts nothing.
//
// Stored: "Day" (+ "DayFull"), "GameTime" (whole seconds left), "ClickCount" (rains started
// since the last arming), "HBRain" (reset on a new day), "HBRainOwed" (1 from the count of a
// rain until the rain closes: a game ended during it gets that rain again, counted once).
#pragma once

#include <string>

#include "app/DayStamp.h"
#include "app/Instance.h"
#include "bridge/ViewVideoGate.h"
#include "redpacket/CountdownButton.h"

namespace gp {

class RedRainPanel;

inline constexpr DayStamp kHbBtnDay{"Day", DayStamp::Form::Int};
inline constexpr plat::PrefKey<int> kHbBtnTime{"GameTime"};
inline constexpr plat::PrefKey<int> kHbBtnClickCount{"ClickCount"};
inline constexpr plat::PrefKey<int> kHbBtnRain{"HBRain"};
inline constexpr plat::PrefKey<int> kHbBtnRainOwed{"HBRainOwed"};

class HbBtn : public CountdownButton {
public:
    static inline InstanceOf<HbBtn> instance;

    int day = 0;
    int playerDay = 0;
    int clickCount = 0;
    tk::Node* mask = nullptr;  // darkens the button while it counts down
    tk::Node* tip = nullptr;   // the "available" marker
    bool isNoAD = false;

    void StartHbRainEvent();
    void StartTime(int seconds) override;
    void VideoCallback(const std::string& str);

protected:
    void Awake() override;
    void Start() override;
    plat::PrefKey<int> RemainingKey() const override { return kHbBtnTime; }
    void OnCountdownEnd() override;

private:
    void ShowArmed();
    void StartRain();

    ViewVideoGate gate_;
};

void BuildHbBtn(tk::Node& gameView);

}  // namespace gp
