#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "desktop/DesktopApp.h"
#include "toolkit/Components.h"
#include "toolkit/Scene.h"
#include "toolkit/Tween.h"

namespace {

// Needs a real display (for example under xvfb-run); skipped elsewhere.
struct DesktopAppWithDisplay : ::testing::Test {
    std::string savedDriver;
    void SetUp() override {
        if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
        if (const char* d = std::getenv("SDL_VIDEODRIVER")) savedDriver = d;
        unsetenv("SDL_VIDEODRIVER");
    }
    void TearDown() override {
        if (!savedDriver.empty()) setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
    }
};

TEST(DesktopAppWithoutDisplay, RefusesWithAMessageInsteadOfAWindow) {
    tk::Scene scene;
    testing::internal::CaptureStderr();
    auto app = desktop::DesktopApp::Create(scene, {});  // the dummy driver shows nothing
    std::string message = testing::internal::GetCapturedStderr();
    EXPECT_EQ(app, nullptr);
    EXPECT_NE(message.find("--headless"), std::string::npos);
}

TEST_F(DesktopAppWithDisplay, ClickOnAButtonsPixelsPressesItAndTheLoopRunsFrames) {
    tk::Scene scene;
    auto& canvas = scene.Root().AddChild("Canvas");
    canvas.localScale = {0.01f, 0.01f, 1};
    auto& node = canvas.AddChild("button");
    node.SetAnchoredPosition({200, -300});
    node.size = {160, 160};
    node.AddComponent<tk::Image>();
    int presses = 0;
    node.AddComponent<tk::Button>().AddListener([&] { ++presses; });

    auto app = desktop::DesktopApp::Create(scene, {});
    ASSERT_NE(app, nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(app->Window(), &w, &h);
    // Design (200, −300) in a window that shows the 1080 × 1920 design letterboxed.
    float scale = std::min(w / 1080.0f, h / 1920.0f);
    int x = static_cast<int>(w / 2.0f + 200 * scale), y = static_cast<int>(h / 2.0f + 300 * scale);
    int frames = 0;
    double total = 0;
    // Nothing in this scene is due: the test's own frame count asks for the frames.
    app->SetWakeSource([] { return 0.02; });
    app->Run([&](double dt) {
        total += dt;
        scene.Frame(dt);
        if (++frames == 2) {
            for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
                SDL_Event e{};
                e.type = type;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
                e.button.windowID = SDL_GetWindowID(app->Window());
                e.button.x = x;
                e.button.y = y;
                SDL_PushEvent(&e);
            }
        }
        if (frames == 6) app->Quit();
    });
    EXPECT_EQ(presses, 1);
    EXPECT_GT(total, 0);
}

TEST_F(DesktopAppWithDisplay, LosingTheFocusOrMinimisingPausesTheGame) {
    tk::Scene scene;
    auto app = desktop::DesktopApp::Create(scene, {});
    ASSERT_NE(app, nullptr);
    int pauses = 0;
    app->SetPauseHandler([&] { ++pauses; });
    // Nothing in the empty scene asks for frames; the loop must keep coming back to count.
    app->SetWakeSource([] { return 0.02; });
    int frames = 0;
    app->Run([&](double dt) {
        scene.Frame(dt);
        if (++frames == 2) {
            for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
                SDL_Event e{};
                e.type = SDL_WINDOWEVENT;
                e.window.event = event;
                e.window.windowID = SDL_GetWindowID(app->Window());
                SDL_PushEvent(&e);
            }
        }
        if (frames == 6) app->Quit();
    });
    // The display may take the focus away on its own too (other windows come and go).
    EXPECT_GE(pauses, 2);
}

// A text reading anew twice in quick succession (a count-up's last steps) shows the second
// reading a little later, once its time comes, though nothing moves to bring a frame; on the
// window's manual clock, so the count of frames drawn is exact.
TEST_F(DesktopAppWithDisplay, ATextHeldBackShowsItsLastReadingThoughNothingMoves) {
    tk::Scene scene;
    auto& canvas = scene.Root().AddChild("Canvas");
    canvas.localScale = {0.01f, 0.01f, 1};
    auto& label = canvas.AddChild("label");
    label.size = {400, 80};
    auto& text = label.AddComponent<tk::Text>();
    text.text = "1.0000";
    text.fontSize = 60;
    auto app = desktop::DesktopApp::Create(scene, {});
    ASSERT_NE(app, nullptr);
    // Two new readings 30 ms apart, each at a frame the wake source asks for, after the first
    // frames are drawn.
    double changeAt = app->Now() + 1;
    int readings = 0;
    app->SetWakeSource([&] { return readings < 2 ? changeAt - app->Now() : 1e9; });
    auto counting = [&](double dt) {
        scene.Frame(dt);
        if (readings < 2 && app->Now() >= changeAt) {
            text.text = readings == 0 ? "1.0030" : "1.0060";
            ++readings;
            changeAt = app->Now() + 0.03;
        }
    };
    app->RunFor(counting, 0.9);
    ASSERT_GE(app->GetStats().draws, 1u);
    ASSERT_EQ(readings, 0);
    std::uint64_t before = app->GetStats().draws;
    app->RunFor(counting, 0.5);  // ends before the window's first tidy, which would draw too
    EXPECT_EQ(readings, 2);
    EXPECT_EQ(app->GetStats().draws - before, 2u);  // the first reading at once, the second held
    // Nothing more to draw: the loop sleeps but for its tidies.
    std::uint64_t wakeUps = app->GetStats().wakeUps;
    app->RunFor(counting, 5);
    EXPECT_LE(app->GetStats().wakeUps - wakeUps, 3u);
}

// A node moving for ever wholly under an opaque item drawn later (the winners' strip under the
// guide's band) brings no frames: the loop only looks a few times a second whether it has come
// out, and draws it as soon as the cover goes.
TEST_F(DesktopAppWithDisplay, MotionUnderAnOpaqueCoverWakesTheLoopOnlyNowAndThen) {
    tk::Scene scene;
    auto& canvas = scene.Root().AddChild("Canvas");
    canvas.localScale = {0.01f, 0.01f, 1};
    auto& strip = canvas.AddChild("strip");
    strip.size = {300, 40};
    strip.AddComponent<tk::Image>().color = tk::Color::Rgb(200, 60, 60);
    scene.Tweens().MoveLocal(strip, {200, 0, 0}, 1).SetEase(tk::Ease::Linear).SetLoops(-1, tk::LoopType::Yoyo);
    auto& cover = canvas.AddChild("cover");
    cover.size = {1080, 200};
    cover.AddComponent<tk::Image>().color = tk::Color::Rgb(28, 20, 60);
    auto app = desktop::DesktopApp::Create(scene, {});
    ASSERT_NE(app, nullptr);
    auto frame = [&](double dt) { scene.Frame(dt); };
    app->RunFor(frame, 3);  // the first frames, the first tidy
    desktop::DesktopApp::Stats before = app->GetStats();
    app->RunFor(frame, 10);
    EXPECT_EQ(app->GetStats().draws - before.draws, 0u);
    EXPECT_LE(app->GetStats().wakeUps - before.wakeUps, 45u);
    cover.SetActive(false);
    before = app->GetStats();
    app->RunFor(frame, 1);
    // Uncovered, it moves at the rate its speed needs again.
    EXPECT_GE(app->GetStats().draws - before.draws, 10u);
}

}  // namespace
