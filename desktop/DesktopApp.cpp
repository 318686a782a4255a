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
#include "toolkit/Node.h"
#include "toolkit/Scene.h"

namespace desktop {

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
// Motion is shown at the rate that keeps each step under kSmoothStep pixels (kSlowStep for
// motion under a SlowMotion: an ambient strip or hand drawn at a steady speed reads smoothly
// in larger steps; kVeiledSlowStep for such motion under a panel's dimmer, where a step shows
// at half the contrast or less) and kToneStep of opacity or colour, between 60 and
// kSlowestRate frames a second: a transition at 60, the winners' strip (about 93 pixels a
// second on the default window) at about 19, under a panel at about 15, a pulsing button at
// about 8. A change that only shows another text (a count) is looked at as often as a text
// may show a new reading.
constexpr double kSmoothStep = 3.0;
constexpr double kSlowStep = 5.0;
constexpr double kVeiledSlowStep = 6.0;
constexpr double kToneStep = 1.0 / 64;
constexpr double kSlowestRate = 8;
// A text that reads otherwise (a count-up, a clock) is drawn again at most this often; each new
// reading is a new text image.
constexpr double kTextSeconds = 0.2;
// Moves under this many pixels are not drawn until they add up (blits snap to whole pixels:
// a smaller move often changes nothing).
constexpr float kUnseenPixels = 1.0f;
// A frame is made this much after the moment something is due: an early frame would not
// resume a wait, a late one by a millisecond is not seen.
constexpr double kWakeLate = 0.001;
// While all that moves lies under something opaque (the winners' strip under the guide's
// band), the loop only looks this often whether it has come out.
constexpr double kHiddenSeconds = 0.25;
// Textures not drawn for this long are let go, looked for this often (and once on a screen
// that has gone still, so a sleeping window holds only what it shows).
constexpr double kUnusedSeconds = 2;
constexpr double kTidySeconds = 5;
// A screen that drew no frame for this long has gone still.
constexpr double kStillSeconds = 1;
// The font file's pages a new text touched are let go this long after (FontBook).
constexpr Uint64 kFontPagesMs = 1000;
// The first, soon after start-up, which leaves much behind (painting, parsing, the first
// screen's passing sizes); the second soon after what the first screen's opening still used
// has gone unused.
constexpr double kFirstTidySeconds = 2;
constexpr double kSecondTidySeconds = kUnusedSeconds + 0.5;

// Seconds from a frame drawn to the next tidy, after `tidies` of them.
double TidyInterval(int tidies) {
    return tidies == 0 ? kFirstTidySeconds : tidies == 1 ? kSecondTidySeconds : kTidySeconds;
}

double WallNow() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The frame interval for motion at these speeds (pixels or tone a second: the fastest move of
// a corner, of one under a SlowMotion and of one under a SlowMotion and a dimmer, the fastest
// change of tone); text-only changes when all are 0.
double MotionInterval(double pixelsPerSecond, double slowPixelsPerSecond, double veiledPixelsPerSecond,
                      double tonePerSecond) {
    if (!(pixelsPerSecond > 0) && !(slowPixelsPerSecond > 0) && !(veiledPixelsPerSecond > 0) && !(tonePerSecond > 0)) {
        return kTextSeconds;
    }
    double interval = 1 / kSlowestRate;
    if (pixelsPerSecond > 0) interval = std::min(interval, kSmoothStep / pixelsPerSecond);
    if (slowPixelsPerSecond > 0) interval = std::min(interval, kSlowStep / slowPixelsPerSecond);
    if (veiledPixelsPerSecond > 0) interval = std::min(interval, kVeiledSlowStep / veiledPixelsPerSecond);
    if (tonePerSecond > 0) interval = std::min(interval, kToneStep / tonePerSecond);
    return std::max(interval, kFrameSeconds);
}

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

double DesktopApp::Now() const { return manual_ ? manualNow_ : WallNow(); }

int DesktopApp::Run(const FrameCallback& frame) {
    running_ = true;
    while (running_) Turn(frame);
    input_.EndEditing();
    return 0;
}

void DesktopApp::RunFor(const FrameCallback& frame, double seconds) {
    if (!manual_) manualNow_ = WallNow();
    manual_ = true;
    running_ = true;
    double end = manualNow_ + seconds;
    while (running_) {
        SDL_PumpEvents();
        bool queued = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
        double next = std::min(due_, tidyDue_);
        if (started_ && !queued && next > end) break;
        Turn(frame);
    }
    manualNow_ = std::max(manualNow_, end);
}

void DesktopApp::Turn(const FrameCallback& frame) {
    if (!std::exchange(started_, true)) last_ = due_ = Now();
    double now = Now();
    SDL_Event event;
    bool got = false;
    if (manual_) {
        got = SDL_PollEvent(&event) != 0;
        if (!got && std::isfinite(std::min(due_, tidyDue_))) manualNow_ = std::max(manualNow_, std::min(due_, tidyDue_));
    } else if (!std::isfinite(due_)) {
        got = SDL_WaitEvent(&event) != 0;
    } else {
        // SDL waits whole milliseconds; very long sleeps go round the loop again.
        double waitMs = std::min(std::ceil(std::max(0.0, due_ - now) * 1000), 3.6e6);
        got = waitMs > 0 ? SDL_WaitEventTimeout(&event, static_cast<int>(waitMs)) != 0 : SDL_PollEvent(&event) != 0;
    }
    bool urgent = false;
    while (got) {
        urgent = HandleEvent(event) || urgent;
        got = SDL_PollEvent(&event) != 0;
    }
    if (!running_) return;
    now = Now();
    if (now >= tidyDue_) Tidy();
    bool tick = urgent || now >= due_ - 0.0005;
    if (!tick) return;

    double elapsed = now - last_;
    ++stats_.wakeUps;
    frame(elapsed);
    last_ = now;

    // Field edits (a text, a colour) do not mark the scene dirty, so the list itself is
    // compared: a frame that would look the same is not drawn.
    scene_.ConsumeDirty();
    tk::BuildDrawList(scene_, next_);
    renderer_->Settle(next_);
    bool onlyHidden = false;
    Viewport vp = renderer_->CurrentViewport();
    if (!repaint_) {
        // What changed is found once; the passes below look at those items only.
        tk::FindChanges(shown_, next_, changes_);
        std::size_t hidden = renderer_->HideCovered(shown_, next_, changes_);
        onlyHidden = hidden > 0 && changes_.Same(shown_, next_);
        tk::HoldUnseenSteps(shown_, next_, kUnseenPixels / vp.pixelsPerWorld, changes_);
        // A frame made for a press or a key shows what it typed or changed at once.
        if (urgent) {
            heldUntil_ = std::numeric_limits<double>::infinity();
        } else {
            HoldChanges(now, vp.pixelsPerWorld);
        }
    }
    bool firstPresented = false;
    if (repaint_ || !changes_.Same(shown_, next_)) {
        // Speeds since the frame on screen was drawn; anything but motion (an item more or
        // fewer, another sprite, a burst of sparks) is shown at 60.
        tk::DrawStep step;
        if (!repaint_) step = tk::LargestStep(shown_, next_, changes_);
        double since = std::clamp(now - drawnAt_, kFrameSeconds, 1 / kSlowestRate);
        interval_ = repaint_ || !std::isfinite(step.move)
                        ? kFrameSeconds
                        : MotionInterval(step.move * vp.pixelsPerWorld / since, step.slowMove * vp.pixelsPerWorld / since,
                                         step.veiledSlowMove * vp.pixelsPerWorld / since, step.tone / since);
        drawnAt_ = now;
        bool drawn = true, whole = repaint_ || !partialRedraw_;
        if (whole) {
            renderer_->Draw(next_);
        } else {
            drawn = renderer_->DrawChanges(shown_, next_, &redrawn_, &changes_);
        }
        std::swap(shown_, next_);
        repaint_ = false;
        if (drawn) {
            if (!std::isfinite(tidyDue_)) tidyDue_ = now + TidyInterval(tidies_);
            firstPresented = !std::exchange(presentedOnce_, true);
            ++stats_.draws;
            if (whole) {
                Viewport out = renderer_->CurrentViewport();
                stats_.pixels += static_cast<std::uint64_t>(out.outputWidth) * static_cast<std::uint64_t>(out.outputHeight);
            } else {
                for (const SDL_Rect& r : redrawn_) stats_.pixels += static_cast<std::uint64_t>(r.w) * static_cast<std::uint64_t>(r.h);
            }
            stats_.items = renderer_->ItemsDrawn();
            stats_.covers = renderer_->CoversWorkedOut();
            Present(whole);
            if (onPresent_) onPresent_();
            if (afterFirstFrame_) std::exchange(afterFirstFrame_, nullptr)();
        }
    }
    renderer_->Fonts().ReleasePagesTouchedBefore(SDL_GetTicks64(), kFontPagesMs);
    // Slow ambient motion (a gentle pulse, a scrolling strip) is shown at the lowest rate that
    // keeps its steps small, and frames that change nothing keep the rate of the last one
    // drawn; anything faster, and every frame after a press, is at 60. Motion nobody can see
    // is looked at a few times a second.
    double interval = urgent ? kFrameSeconds : onlyHidden ? kHiddenSeconds : interval_;
    // Keep the cadence; never queue up missed frames.
    due_ = std::isfinite(due_) ? std::max(due_ + interval, now) : now + interval;
    // The first frame shown is the scene before its objects started; they start and
    // build the first screen in the next one, which need not wait a frame's time.
    if (firstPresented) due_ = now;
    bool moving = scene_.Tweens().ActiveCount() > 0 || shown_.animating;
    if (!moving) {
        // Nothing moves: sleep until a wait, a countdown or the outside world is due.
        double wake = WakeDueIn();
        if (wake > kFrameSeconds) due_ = std::isfinite(wake) ? std::max(due_, now + wake + kWakeLate) : wake;
        due_ = std::min(due_, tidyDue_);
        // A change held back is shown when its time comes (while things move, with them).
        if (std::isfinite(heldUntil_)) due_ = std::min(due_, std::max(now, heldUntil_ + kWakeLate));
    }
}

namespace {

// `b` differs from `a` only by its place and tone, by less than a smooth step of either.
bool SmallStep(const tk::DrawItem& a, tk::DrawItem& b, float smoothWorld) {
    if (a.slowMotion || a.kind != b.kind || a.node != b.node) return false;
    for (std::size_t k = 0; k < a.quad.size(); ++k) {
        tk::Vec2 d = a.quad[k] - b.quad[k];
        if (d.x * d.x + d.y * d.y >= smoothWorld * smoothWorld) return false;
    }
    constexpr float kTones = 3 * kToneStep;
    auto near = [](float x, float y) { return std::fabs(x - y) < kTones; };
    if (!(near(a.opacity, b.opacity) && near(a.groupAlpha, b.groupAlpha) && near(a.color.r, b.color.r) &&
          near(a.color.g, b.color.g) && near(a.color.b, b.color.b) && near(a.color.a, b.color.a) &&
          near(a.fillAmount, b.fillAmount))) {
        return false;
    }
    // The rest must match: `b` is compared with a's place and tone and then put back, which
    // copies no names (most frames ask this of every pulsing star).
    struct Place {
        std::array<tk::Vec2, 4> quad;
        tk::Vec2 axisX, axisY, origin;
        float opacity, groupAlpha;
        tk::Color color;
        float fillAmount;
    };
    auto place = [](tk::DrawItem& item, const Place& p) {
        item.quad = p.quad;
        item.axisX = p.axisX;
        item.axisY = p.axisY;
        item.origin = p.origin;
        item.opacity = p.opacity;
        item.groupAlpha = p.groupAlpha;
        item.color = p.color;
        item.fillAmount = p.fillAmount;
    };
    const Place own{b.quad, b.axisX, b.axisY, b.origin, b.opacity, b.groupAlpha, b.color, b.fillAmount};
    place(b, {a.quad, a.axisX, a.axisY, a.origin, a.opacity, a.groupAlpha, a.color, a.fillAmount});
    bool same = b == a;
    place(b, own);
    return same;
}

}  // namespace

void DesktopApp::HoldChanges(double now, float pixelsPerWorld) {
    heldUntil_ = std::numeric_limits<double>::infinity();
    // Items are told apart by their place in the list: another list starts afresh.
    if (changedAt_.size() != next_.items.size()) {
        changedAt_.assign(next_.items.size(), -std::numeric_limits<double>::infinity());
        textShownAt_ = changedAt_;
    }
    if (!changes_.sameLength) return;
    const float smoothWorld = static_cast<float>(kSmoothStep) / pixelsPerWorld;
    // The items set back to their shown form leave the changes.
    std::erase_if(changes_.changed, [&](std::uint32_t i) {
        const tk::DrawItem& a = shown_.items[i];
        tk::DrawItem& b = next_.items[i];
        if (b.kind == tk::DrawKind::Text && a.kind == b.kind && a.node == b.node && a.text != b.text) {
            if (now - textShownAt_[i] < kTextSeconds) {
                b.text = a.text;
                heldUntil_ = std::min(heldUntil_, textShownAt_[i] + kTextSeconds);
                if (a == b) return true;
            } else {
                textShownAt_[i] = now;
            }
        }
        // A small step of a pulse waits for the next step its own rate shows, even when
        // something faster (the winners' strip) makes frames in between.
        if (now - changedAt_[i] < 1 / kSlowestRate && SmallStep(a, b, smoothWorld)) {
            heldUntil_ = std::min(heldUntil_, changedAt_[i] + 1 / kSlowestRate);
            b = a;
            return true;
        }
        changedAt_[i] = now;
        return false;
    });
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
    // The first tidy, and one on a screen gone still, give back all they can. While frames go
    // on, one that let go of nothing has nothing to give back: what is kept is in use.
    bool still = Now() - drawnAt_ >= kStillSeconds;
    bool everything = tidies_ == 0 || still;
    bool dropped = renderer_->DropUnused(kUnusedSeconds, everything);
#ifdef __GLIBC__
    // Freed textures are small blocks in the middle of the heap; without this they stay
    // resident.
    if (dropped || everything) malloc_trim(0);
#endif
    // Next time after the next frame drawn: a still screen is tidied once.
    tidyDue_ = std::numeric_limits<double>::infinity();
    ++tidies_;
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

void DesktopApp::PushClick(tk::Vec2 world) {
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdl_, &ow, &oh);
    tk::Vec2 px = Viewport::Fit(ow, oh).ToPixel(world);
    int x = static_cast<int>(px.x * std::max(ww, 1) / std::max(ow, 1)), y = static_cast<int>(px.y * std::max(wh, 1) / std::max(oh, 1));
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.windowID = SDL_GetWindowID(window_);
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}

void DesktopApp::PushClick(const tk::Node& node) {
    tk::Vec3 world = node.LocalToWorld({(0.5f - node.pivot.x) * node.size.x, (0.5f - node.pivot.y) * node.size.y, 0});
    PushClick(tk::Vec2{world.x, world.y});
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
