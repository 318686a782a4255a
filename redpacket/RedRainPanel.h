// The red-packet rain (object "RedRainPanel"), started by the rain button: an introduction
// (2 s), the countdown 3-2-1 and "开始" (3.8 s), then five seconds in which a red packet
// (`RedItem`, named "RedItem0", "RedItem1", …) falls every 0.5 s and bursts when tapped.
// Half a second after the rain it re-arms the rain button for 300 s and asks the host for
// its video by object name; the tips panel at the end repeats the ask and has a close
// control. A watched video ("suss") pays one red packet through the plain panel (bonus
// source "6"); every answer closes the panel.
//
// A rain closed before it re-armed the button (the close control, or the host's pause)
// re-arms it then, and a rain closed without a payment clears its flow (GiveHBPanel::flows),
// so the next plain-panel payment reports its own source. Made on first use beside the game view,
// then shown and hidden.
#pragma once

#include <array>
#include <string>

#include "app/Instance.h"
#include "bridge/ViewVideoGate.h"
#include "toolkit/Components.h"
#include "toolkit/Scene.h"

namespace gp {

class RedItem : public tk::Component {
public:
    tk::Node* fx = nullptr;  // the burst, shown when tapped
    tk::Image* image = nullptr;

    // Falls to local height `toY` in `seconds` (linear) and is destroyed on arrival.
    void Fall(float toY, float seconds);
    void OnClick();

protected:
    void Awake() override;

private:
    tk::Sequence Burst();
    bool tapped_ = false;
};

class RedRainPanel : public tk::Component {
public:
    static inline InstanceOf<RedRainPanel> Instance;
    static constexpr float kIntroSeconds = 2;
    static constexpr float kRainSeconds = 5;
    static constexpr float kDropEvery = 0.5f;
    static constexpr float kFallSeconds = 2;

    tk::Template obj;                     // a falling red packet
    std::array<tk::Node*, 4> numbers{};   // 1, 2, 3 and the start picture
    tk::Node* startImgs = nullptr;
    bool isStart = false;
    float time = 0;
    bool isIns = false;
    tk::Node* obtainTipsPanel = nullptr;
    tk::Template tmp;  // the floating "not ready" tip
    // The 3-second guard (isthreeOk, times) and the "no ad" count (addnoAD).
    ViewVideoGate gate;

    void StartHbRain();
    void VideoCallback(const std::string& status);
    void ClosePanel();
    void OpenNextPanel();
    void ShowGG();
    void TipOpen();

    // Red packets made by the current rain.
    int Made() const { return made_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void Update(float dt) override;

private:
    tk::Sequence Rain();
    void Drop();
    void Rearm();
    void ClearDrops();

    tk::Node* drops_ = nullptr;  // the falling red packets' parent
    tk::SequenceId rain_ = 0;
    int made_ = 0;
    bool rearmed_ = false;
    bool asked_ = false;
    bool paid_ = false;
};

// Shows the rain panel (made on first use) and starts a rain.
void OpenRedRain();

tk::Node& BuildRedRainPanel(tk::Node& parent);

}  // namespace gp
