// The desktop window around one scene: owns the SDL window and its renderer, turns mouse and
// touch presses into button presses (Pick on release over the control pressed), Escape and
// the Android back key into the back handler, typed text into the focused input field, and
// runs the frame loop.
//
// The loop draws only when the draw list differs from the one on screen (or the window needs
// repainting), and on the software renderer only the rectangles that changed; moves under a
// pixel wait until they add up, a round glow turning is no change, and a change wholly under an
// opaque item drawn later (Renderer::HideCovered) is none either. While tweens or particle
// bursts run it ticks at the rate the motion on screen needs: 60 frames per second for
// transitions and sparks, fewer for slower motion, down to 8 for a gentle pulse, so that each
// step stays under three pixels (five for motion under a SlowMotion: the winners' strip scrolls
// at about 19; six for such motion under a panel's dimmer, about 15); a pulse's small steps
// keep its own rate while something faster makes frames.
// While all that moves is covered, it looks a few times a second whether it has come out.
// While nothing moves it sleeps until the scene's next wake time (a step sequence's wait ends,
// a countdown's text changes: tk::Scene::NextWakeTime) or the wake source's, and a screen with
// nothing due sleeps until an event: no frames, no CPU. A text shows a new reading at most five
// times a second (a count-up renders one text image per reading). The second frame follows the
// first at once: the first shows the scene before its objects started. The frame callback gets
// the time passed.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "desktop/InputRouter.h"
#include "desktop/Renderer.h"
#include "toolkit/DrawList.h"

namespace tk {
class Node;
class Scene;
}

namespace desktop {

class DesktopApp {
    struct Token {};

public:
    struct Options {
        int width = 540;
        int height = 960;
        std::string title = "GlintPop";
        std::string fontPath;  // empty: find the CJK font
    };
    using FrameCallback = std::function<void(double dt)>;

    // The window, or null with a message on standard error when there is no display.
    static std::unique_ptr<DesktopApp> Create(tk::Scene& scene, const Options& options);

    DesktopApp(Token, tk::Scene& scene, SDL_Window* window, SDL_Renderer* sdl, const Options& options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Escape and the back key; without a handler they do nothing.
    void SetBackHandler(std::function<void()> handler) { input_.SetBackHandler(std::move(handler)); }
    // The window lost the focus or was minimised: what a phone calls the app's pause.
    void SetPauseHandler(std::function<void()> handler) { pause_ = std::move(handler); }
    // Runs until the window is closed or Quit() is called; the process exit status.
    int Run(const FrameCallback& frame);
    // Tests: runs the same loop on a manual clock for `seconds` of it, or until Quit(). The
    // clock jumps to each frame's due moment instead of sleeping; events already queued (a
    // pushed click) are handled as they come. Once used, the app keeps the manual clock.
    void RunFor(const FrameCallback& frame, double seconds);
    void Quit() { running_ = false; }
    // Called after each frame that was drawn and presented (measurements, tests).
    void OnPresent(std::function<void()> handler) { onPresent_ = std::move(handler); }
    // Called once, right after the first frame was presented: work the first frame need not
    // wait for (opening the audio device).
    void AfterFirstFrame(std::function<void()> handler) { afterFirstFrame_ = std::move(handler); }
    // Called once, when the display first reports the window shown (mapped) or exposed.
    void OnShown(std::function<void()> handler) { onShown_ = std::move(handler); }
    // What outside the scene needs frames (a host's queued answers, web requests, the
    // caller's own timing): wall seconds until the next is due, infinity for none.
    void SetWakeSource(std::function<double()> secondsUntilDue) { wakeSource_ = std::move(secondsUntilDue); }

    // Queues a left click at a world point, pressed and released there as the mouse sends it
    // (measurements and tests drive the window so).
    void PushClick(tk::Vec2 world);
    // The same at the centre of a node's rectangle.
    void PushClick(const tk::Node& node);

    // What the loop did since the window opened: frames computed (each a wake-up), frames
    // drawn and presented, the output pixels composed for them and the items drawn into them.
    struct Stats {
        std::uint64_t wakeUps = 0;
        std::uint64_t draws = 0;
        std::uint64_t pixels = 0;
        std::uint64_t items = 0;  // drawn, those under a pass's changes included
        std::uint64_t covers = 0;  // opaque insides worked out to find changes hidden under them
    };
    const Stats& GetStats() const { return stats_; }
    // The loop's clock (seconds), the manual one once RunFor was used.
    double Now() const;

    Renderer& GetRenderer() { return *renderer_; }
    SDL_Window* Window() { return window_; }

private:
    // One turn of the loop: waits (or jumps the manual clock) until an event or the next
    // frame is due, then makes the frame if one is due.
    void Turn(const FrameCallback& frame);
    // Holds back a text's new reading when it was drawn anew less than kTextSeconds ago, and
    // a small step of a pulse until its own rate is due.
    void HoldChanges(double now, float pixelsPerWorld);
    // True when the event should be answered at once (a press, a key, a repaint).
    bool HandleEvent(const SDL_Event& event);
    tk::Vec2 WindowToWorld(int x, int y) const;
    // Wall seconds until the scene or the wake source needs a frame (infinity: none does).
    double WakeDueIn();
    // Shows what was drawn: the whole output, or only the rectangles of a partial redraw.
    void Present(bool whole);

    tk::Scene& scene_;
    SDL_Window* window_;
    SDL_Renderer* sdl_;
    std::unique_ptr<Renderer> renderer_;
    InputRouter input_;
    bool running_ = false;
    bool started_ = false;
    bool manual_ = false;
    double manualNow_ = 0;
    double last_ = 0;  // when the last frame was made
    double due_ = 0;   // when the next is; infinity: none until an event
    bool presentedOnce_ = false;
    double drawnAt_ = 0;                 // when the frame on screen was drawn
    double interval_ = 1.0 / 60;         // between frames while something moves
    std::vector<double> changedAt_;      // by item: when it last changed on screen
    std::vector<double> textShownAt_;    // by item: when its text last changed on screen
    double heldUntil_ = std::numeric_limits<double>::infinity();  // the next held change is due
    Stats stats_;
    std::function<void()> onPresent_;
    std::function<void()> onShown_;
    std::function<void()> afterFirstFrame_;
    std::function<void()> pause_;
    std::function<double()> wakeSource_;
    bool repaint_ = true;
    // The software renderer keeps its pixels between presents: only changes are redrawn.
    bool partialRedraw_ = false;
    tk::DrawList shown_;
    tk::DrawList next_;
    tk::DrawDiff changes_;  // where next_ differs from shown_, once held changes are set back
    std::vector<SDL_Rect> redrawn_;  // of the last partial redraw
    double tidyDue_ = std::numeric_limits<double>::infinity();  // wall time of the next look for caches nothing draws any more
    int tidies_ = 0;
    void Tidy();
};

}  // namespace desktop
