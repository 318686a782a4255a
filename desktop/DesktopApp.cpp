#include "desktop/DesktopApp.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>

#include <spdlog/spdlog.h>

#include "desktop/WindowRenderer.h"
#include "toolkit/Components.h"
#include "toolkit/Scene.h"

namespace desktop {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kSlowFrameSeconds = 1.0 / 30.0;
constexpr double kSlowPixels = 0.5;
constexpr double kSlowTone = 1.0 / 128;
// A frame is made this much after the moment something is due: an early frame would not
// resume a wait, a late one by a millisecond is not seen.
constexpr double kWakeLate = 0.001;
// Textures not drawn for this long are let go, looked for this often (and once on a screen
// that has gone still, so a sleeping window holds only what it shows).
constexpr double kUnusedSeconds = 2;
constexpr double kTidySeconds = 5;
// The first, soon after start-up, which leaves much behind (painting, parsing, the first
// screen's passing sizes).
constexpr double kFirstTidySeconds = 2;

double Now() { return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency()); }

void NoDisplay(const std::string& reason) {
    std::fprintf(stderr, "glintpop: needs a display (%s); run headless: glintpop --headless …\n", reason.c_str());
}

}  // namespace

std::unique_ptr<DesktopApp> DesktopApp::Create(tk::Scene& scene, const Options& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        NoDisplay(SDL_GetError());
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0)) {
        NoDisplay(std::string("video driver '") + driver + "' shows nothing");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(options.width, 90), std::max(options.height, 160),
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        NoDisplay(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_Renderer* sdl = CreateWindowRenderer(window);
    if (!sdl) {
        NoDisplay(SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    return std::make_unique<DesktopApp>(Token{}, scene, window, sdl, options);
}

DesktopApp::DesktopApp(Token, tk::Scene& scene, SDL_Window* window, SDL_Renderer* sdl, const Options& options)
    : scene_(scene), window_(window), sdl_(sdl), input_(scene) {
    Renderer::Options ro;
    ro.fontPath = options.fontPath;
    renderer_ = std::make_unique<Renderer>(*sdl_, ro);
    partialRedraw_ = std::strcmp(RendererName(sdl_), "software") == 0;
    spdlog::debug("window: renderer '{}'", RendererName(sdl_));
    // Text input is on by default on desktops; it belongs to the field being edited only.
    SDL_StopTextInput();
    input_.SetEditingListener([](bool editing) { editing ? SDL_StartTextInput() : SDL_StopTextInput(); });
}

DesktopApp::~DesktopApp() {
    renderer_.reset();  // its textures belong to the SDL renderer
    SDL_DestroyRenderer(sdl_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int DesktopApp::Run(const FrameCallback& frame) {
    running_ = true;
    double last = Now();
    double due = last;  // wall time of the next frame; infinity: none until an event
    bool presentedOnce = false;
    while (running_) {
        double now = Now();
        SDL_Event event;
        bool got = false;
        if (!std::isfinite(due)) {
            got = SDL_WaitEvent(&event) != 0;
        } else {
            // SDL waits whole milliseconds; very long sleeps go round the loop again.
            double waitMs = std::min(std::ceil(std::max(0.0, due - now) * 1000), 3.6e6);
            got = waitMs > 0 ? SDL_WaitEventTimeout(&event, static_cast<int>(waitMs)) != 0 : SDL_PollEvent(&event) != 0;
        }
        bool urgent = false;
        while (got) {
            urgent = HandleEvent(event) || urgent;
            got = SDL_PollEvent(&event) != 0;
        }
        if (!running_) break;
        now = Now();
        if (now >= tidyDue_) Tidy();
        bool tick = urgent || now >= due - 0.0005;
        if (!tick) continue;

        double elapsed = now - last;
        frame(elapsed);
        last = now;

        // Field edits (a text, a colour) do not mark the scene dirty, so the list itself is
        // compared: a frame that would look the same is not drawn.
        scene_.ConsumeDirty();
        tk::BuildDrawList(scene_, next_);
        bool slow = false, firstPresented = false;
        if (repaint_ || next_ != shown_) {
            Viewport vp = renderer_->CurrentViewport();
            tk::DrawStep step = tk::LargestStep(shown_, next_);
            // Per 60th of a second: under half a pixel and a faint change of tone.
            double per60 = kFrameSeconds / std::max(elapsed, kFrameSeconds);
            slow = !repaint_ && step.move * vp.pixelsPerWorld * per60 < kSlowPixels && step.tone * per60 < kSlowTone;
            bool drawn = true, whole = repaint_ || !partialRedraw_;
            if (whole) {
                renderer_->Draw(next_);
            } else {
                drawn = renderer_->DrawChanges(shown_, next_, &redrawn_);
            }
            std::swap(shown_, next_);
            repaint_ = false;
            if (drawn) {
                if (!std::isfinite(tidyDue_)) tidyDue_ = now + (tidiedOnce_ ? kTidySeconds : kFirstTidySeconds);
                firstPresented = !std::exchange(presentedOnce, true);
                Present(whole);
                if (onPresent_) onPresent_();
                if (afterFirstFrame_) std::exchange(afterFirstFrame_, nullptr)();
            }
        }
        // Slow ambient motion (a gentle pulse) looks the same at half the rate; anything
        // faster, and every frame after a press, stays at 60.
        double interval = slow && !urgent ? kSlowFrameSeconds : kFrameSeconds;
        // Keep the cadence; never queue up missed frames.
        due = std::isfinite(due) ? std::max(due + interval, now) : now + interval;
        // The first frame shown is the scene before its objects started; they start and
        // build the first screen in the next one, which need not wait a frame's time.
        if (firstPresented) due = now;
        bool moving = scene_.Tweens().ActiveCount() > 0 || shown_.animating;
        if (!moving) {
            // Nothing moves: sleep until a wait, a countdown or the outside world is due.
            double wake = WakeDueIn();
            if (wake > kFrameSeconds) due = std::isfinite(wake) ? std::max(due, now + wake + kWakeLate) : wake;
            due = std::min(due, tidyDue_);
        }
    }
    input_.EndEditing();
    return 0;
}

void DesktopApp::Present(bool whole) {
    // The software renderer draws into the window surface: of a partial redraw only the
    // rectangles drawn again go to the display, not the whole window.
    if (!whole && !redrawn_.empty()) {
        SDL_RenderFlush(sdl_);
        if (SDL_UpdateWindowSurfaceRects(window_, redrawn_.data(), static_cast<int>(redrawn_.size())) == 0) return;
        spdlog::debug("window: presenting rectangles failed ({}); presenting the whole window", SDL_GetError());
    }
    SDL_RenderPresent(sdl_);
}

void DesktopApp::Tidy() {
    renderer_->DropUnused(kUnusedSeconds);
#ifdef __GLIBC__
    // Freed textures are small blocks in the middle of the heap; without this they stay
    // resident.
    malloc_trim(0);
#endif
    // Next time after the next frame drawn: a still screen is tidied once.
    tidyDue_ = std::numeric_limits<double>::infinity();
    tidiedOnce_ = true;
}

double DesktopApp::WakeDueIn() {
    double outside = wakeSource_ ? std::max(0.0, wakeSource_()) : std::numeric_limits<double>::infinity();
    double next = scene_.NextWakeTime();
    if (!std::isfinite(next) || scene_.timeScale <= 0) return outside;
    return std::min(outside, std::max(0.0, (next - scene_.Time()) / scene_.timeScale));
}

bool DesktopApp::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        running_ = false;
        return true;
    case SDL_WINDOWEVENT:
        if ((e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) && pause_) {
            pause_();
            return true;
        }
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_EXPOSED ||
            e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
            repaint_ = true;
            if (onShown_ && (e.window.event == SDL_WINDOWEVENT_SHOWN || e.window.event == SDL_WINDOWEVENT_EXPOSED)) {
                std::exchange(onShown_, nullptr)();
            }
            return true;
        }
        return false;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
        repaint_ = true;
        return true;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) return false;
        input_.PointerDown(WindowToWorld(e.button.x, e.button.y));
        return true;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) return false;
        input_.PointerUp(WindowToWorld(e.button.x, e.button.y));
        return true;
    case SDL_KEYDOWN:
        switch (e.key.keysym.sym) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            input_.Back();
            return true;
        case SDLK_BACKSPACE:
            input_.Backspace();
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            input_.Enter();
            return true;
        default:
            return false;
        }
    case SDL_TEXTINPUT:
        input_.TypeText(e.text.text);
        return true;
    default:
        return false;
    }
}

tk::Vec2 DesktopApp::WindowToWorld(int x, int y) const {
    // Window points and renderer pixels differ on high-density screens.
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    float px = (x + 0.5f) * ow / std::max(ww, 1), py = (y + 0.5f) * oh / std::max(wh, 1);
    return Viewport::Fit(ow, oh).ToWorld({px, py});
}

}  // namespace desktop
