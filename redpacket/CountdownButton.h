// The design the timed red packet (DJSHb) and the rain button (HbBtn) share: a button on the
// game screen whose label counts down to "免费领取", when it can be claimed.
//
// Timing rule: StartTime(t) shows t as "m:ss" at once and stores t under the button's
// remaining-time key; every second after that the label and the stored value lose one, so a
// 60-second countdown shows 1:00, 0:59 … 0:01 and is claimable on the frame 60 s after it
// began (frame 3600 at 60 fps). The countdown is a step sequence owned by the button: it
// runs only while the button is on screen, and a restart on the same day resumes from the
// stored whole seconds.
#pragma once

#include <string_view>

#include "platform/core/PrefStore.h"
#include "toolkit/Components.h"

namespace gp {

class CountdownButton : public tk::Component {
public:
    static constexpr const char* kClaimText = "免费领取";

    float GameTime = 0;  // whole seconds left
    float timer = 0;     // seconds since the last step (the sequence keeps the real time)
    tk::Text* GameCountTimeText = nullptr;
    bool isStartTime = false;
    bool isStart = false;  // claimable now

    // Starts a countdown of `seconds` whole seconds (at least 1).
    virtual void StartTime(int seconds);

protected:
    virtual plat::PrefKey<int> RemainingKey() const = 0;
    // The countdown reached 0: the button is claimable.
    virtual void OnCountdownEnd() {}

    // "免费领取", claimable, no countdown.
    void ShowClaimable();
    // The stored remaining time; a value that is not a whole number of seconds within a day
    // reads as 0 (logged).
    int ReadRemaining() const;

private:
    tk::Sequence Count();
    tk::SequenceId count_ = 0;
};

}  // namespace gp
