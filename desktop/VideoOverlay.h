// The simulated host's rewarded video on the desktop: while the host plays a video, a
// full-screen overlay counts it down; the player watches it to the end ("suss", by the claim
// button or the close control alike) or closes it early ("false"). It lives in the game's scene, above everything, so presses reach it the
// usual way.
#pragma once

#include "toolkit/Component.h"
#include "toolkit/Components.h"

namespace host {
class SimulatedHost;
}

namespace desktop {

class VideoOverlay : public tk::Component {
public:
    static constexpr float kVideoSeconds = 5;
    // Drawn above every layer of the game (its loading overlay is at 1000).
    static constexpr int kOverlayLayer = 10000;

    explicit VideoOverlay(host::SimulatedHost& host) : host_(host) {}
    // Builds the overlay's nodes under `root`, hidden until a video plays.
    static VideoOverlay& Build(tk::Node& root, host::SimulatedHost& host);
    // False while the host plays a video the overlay does not show yet: a frame is due.
    bool InStep() const;

    tk::Node* panel = nullptr;
    tk::Text* title = nullptr;
    tk::Text* countdown = nullptr;
    tk::Button* closeBtn = nullptr;
    tk::Button* claimBtn = nullptr;

protected:
    void Update(float dt) override;

private:
    void Finish(const char* outcome);

    host::SimulatedHost& host_;
    bool playing_ = false;
    float left_ = 0;
};

}  // namespace desktop
