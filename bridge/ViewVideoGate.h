// The older view-level video gate, for the views that grant on the host's VideoCallback
// (sign-in, dividend, daily withdrawal tasks, prize, red-packet rain, item box, red-packet
// double; the game-over panel keeps its own copy).
//
// Press(): while armed (`isthreeOk`), asks the host for the view's video by object name
// (AdUtility::ShowVideo: "showVideo", or the tip "广告未加载" and "initVideo"); while
// disarmed only runs the view's own "not ready" tip. Every press disarms it; Update() re-arms
// it once 3 s of frame time have gathered. OnStatus() is the status protocol of
// VideoCallback: "suss" → Granted (and, when the view says so, the no-ad count restarts),
// "false" → the count restarts and the toast "奖励领取失败", "no ad" → the count grows and
// the toast "广告拉取失败" shows for the first three in a row; anything else is Ignored.
// An answer counts only while a video is pending: set when the view actually asks the host
// (Press, or Asked for a view that asks another way), cleared by the first answer; an answer
// nobody asked for is Ignored, so a stray or repeated "suss" grants nothing.
// A plain member of the view; no scene state of its own.
#pragma once

#include <functional>
#include <string>

namespace tk {
class Component;
}

namespace gp {

class ViewVideoGate {
public:
    static constexpr float kGuardSeconds = 3;
    static constexpr int kNoAdTips = 3;

    enum class Outcome { Granted, Failed, NoAd, Ignored };

    bool isthreeOk = true;
    float times = 0;
    int addnoAD = 0;
    bool pending = false;

    void Press(const std::string& objectName, const std::function<void()>& notReadyTip);
    // A video asked for by the view itself (another host method): its answer is awaited.
    void Asked() { pending = true; }
    void Update(float dt);
    // The same, from the owning view's Update: while disarmed it asks the owner to be woken
    // when the guard re-arms, so a loop that sleeps still re-arms it on time.
    void Update(float dt, tk::Component& owner);
    Outcome OnStatus(const std::string& status, bool resetNoAdOnSuccess);
};

}  // namespace gp
