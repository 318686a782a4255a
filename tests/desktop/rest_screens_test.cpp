// The screens a player leaves the game on, in a real window on the software renderer (under
// xvfb-run when there is no screen), each reached as a player reaches it on one data folder
// and left for 10 s of the window's manual clock: how many frames the loop makes (wake-ups),
// how many it draws and how many pixels it composes stay bounded. A turning glow drawn again
// every frame, a pulse composing the box around its stars or a panel's count-up waking the
// window at 60 frames a second shows here as counts, not as time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "board/StarGameMainView.h"
#include "board/rules/GroupSearch.h"
#include "tests/desktop/WindowStart.h"

namespace {

constexpr double kRestSeconds = 10;

struct Rest {
    std::uint64_t wakeUps, draws, pixels, items, covers;
};

using windowtest::Start;

Rest Measure(Start& start) {
    desktop::DesktopApp::Stats before = start.App().GetStats();
    start.Run(kRestSeconds);
    const auto& after = start.App().GetStats();
    return {after.wakeUps - before.wakeUps, after.draws - before.draws, after.pixels - before.pixels,
            after.items - before.items, after.covers - before.covers};
}

// Bounds per 10 s: at most this many wake-ups and draws, this many full windows' worth of
// composed pixels (540 × 960 each), this many items drawn into them (what lies under a
// change, drawn again, counts too) and this many opaque insides worked out to find the changes
// hidden under them (each star of a pulsing hint is one, every frame, if nothing stops it).
struct Bound {
    const char* screen;
    std::uint64_t wakeUps, draws;
    double windows;
    std::uint64_t items, covers;
};

void ExpectWithin(const Rest& rest, const Bound& bound) {
    double windows = static_cast<double>(rest.pixels) / (540.0 * 960.0);
    EXPECT_LE(rest.wakeUps, bound.wakeUps) << bound.screen;
    EXPECT_LE(rest.draws, bound.draws) << bound.screen;
    EXPECT_LE(windows, bound.windows) << bound.screen;
    EXPECT_LE(rest.items, bound.items) << bound.screen;
    EXPECT_LE(rest.covers, bound.covers) << bound.screen;
    std::printf("%-44s %4llu wake-ups %4llu draws %6.2f windows composed %5llu items drawn %5llu covers worked out per 10 s\n",
                bound.screen, static_cast<unsigned long long>(rest.wakeUps), static_cast<unsigned long long>(rest.draws),
                windows, static_cast<unsigned long long>(rest.items), static_cast<unsigned long long>(rest.covers));
}

class RestScreens : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
        savedDriver_ = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
        unsetenv("SDL_VIDEODRIVER");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        dir_ = std::filesystem::temp_directory_path() / ("glintpop-rest-" + std::to_string(getpid()));
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override {
        if (!savedDriver_.empty()) setenv("SDL_VIDEODRIVER", savedDriver_.c_str(), 1);
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    std::string savedDriver_;
};

TEST_F(RestScreens, EachScreenAPlayerLeavesComposesLittleAndWakesAtTheRateItsMotionNeeds) {
    // The winners' strip scrolls on every screen (about 93 pixels a second: about 19 frames a
    // second, a strip of 540 × 28 pixels each), under the dimmer of whatever panel is open at
    // about 15; a pulse is drawn at its own lower rate between them.
    {
        Start first(dir_);
        ASSERT_TRUE(first.Open());
        ASSERT_NE(first.Game().Scene().FindObject("StartGiveHBView"), nullptr);
        // The glow turning behind the start red packet is round: it is never drawn again; the
        // guide's band hides the strip, and the guide's hand pulses wholly under the red packet's
        // panel: neither is drawn.
        ExpectWithin(Measure(first), {"1st start: start red packet", 90, 37, 3, 1200, 3400});
        ASSERT_TRUE(first.Click("StartGiveHBView/main/Btn"));
    }
    {
        Start second(dir_);
        ASSERT_TRUE(second.Open());
        ASSERT_NE(second.Game().Scene().FindObject("MeiRiQianDao"), nullptr);
        ExpectWithin(Measure(second), {"2nd start: sign-in panel", 172, 168, 6.5, 1850, 1500});
        ASSERT_TRUE(second.Click("MeiRiQianDao/main/Close"));
        ASSERT_TRUE(second.Click("InstallPanel/body/closeBtn"));
        second.Run(20);  // the hint comes after a while without a move
        ASSERT_FALSE(gp::StarGameMainView::Instance.Get()->tipList.empty());
        ExpectWithin(Measure(second), {"game screen, the hint pulsing", 205, 195, 9, 3650, 1250});
        ASSERT_TRUE(second.Click("StarGameMainView/OpenMeiRiFenHongView"));
        // The panel's art may come from the thread that paints ahead a few frames later, and
        // what its inside hides with it: 4.5 or 5.5 windows.
        ExpectWithin(Measure(second), {"the dividend panel open", 166, 162, 6.2, 1750, 1650});
        ASSERT_TRUE(second.Click("MeiRiFenHongView/main/CloseView"));
        auto* view = gp::StarGameMainView::Instance.Get();
        auto group = gp::rules::LargestGroup(view->ColorGrid());
        ASSERT_FALSE(group.empty());
        second.App().PushClick(view->StarAt(group[0].x, group[0].y)->GetNode());
        second.Run(3);
    }
    {
        Start third(dir_);
        ASSERT_TRUE(third.Open());
        ASSERT_TRUE(third.Click("MeiRiQianDao/main/Close"));
        ASSERT_TRUE(third.Click("InstallPanel/body/closeBtn"));
        ASSERT_NE(third.Game().Scene().FindObject("ContinueGameView"), nullptr);
        ExpectWithin(Measure(third), {"3rd start: the resume prompt", 160, 155, 2, 400, 650});
    }
}

}  // namespace
