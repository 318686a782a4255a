// The window's loop on the screen a player leaves open most: the game screen with the hint
// pulsing and the winners' marquee scrolling, in a real window on the software renderer
// (needs a display: `make bench` runs it under a virtual X server). Each iteration is one
// second of the window's manual clock, so what it costs is the CPU of a second at rest minus
// the sleeping: every wake-up's fixed work (the game's frame, the draw list, what changed in
// it) and the few pixels drawn.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "board/StarGameMainView.h"
#include "tests/desktop/WindowStart.h"

namespace {

using windowtest::Start;

void BM_WindowSecondOfGameScreenAtRest(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    unsetenv("SDL_VIDEODRIVER");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    auto dir = std::filesystem::temp_directory_path() / ("glintpop-bench-window-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        // The first start takes the start red packet; the second is the one a player rests on.
        Start first(dir);
        if (!first.Open() || !first.Click("StartGiveHBView/main/Btn")) {
            state.SkipWithError("no window or no start red packet");
            return;
        }
    }
    auto second = std::make_unique<Start>(dir);
    if (!second->Click("MeiRiQianDao/main/Close") || !second->Click("InstallPanel/body/closeBtn")) {
        state.SkipWithError("the second start's popups were not there");
        return;
    }
    second->Run(20);  // the hint comes after a while without a move
    auto* view = gp::StarGameMainView::Instance.Get();
    if (!view || view->tipList.empty()) {
        state.SkipWithError("no hint");
        return;
    }
    const desktop::DesktopApp::Stats before = second->App().GetStats();
    for (auto _ : state) second->Run(1);
    const desktop::DesktopApp::Stats& after = second->App().GetStats();
    auto perSecond = [&](std::uint64_t n) { return static_cast<double>(n) / static_cast<double>(state.iterations()); };
    state.counters["wakes/s"] = perSecond(after.wakeUps - before.wakeUps);
    state.counters["draws/s"] = perSecond(after.draws - before.draws);
    state.counters["kpx/s"] = perSecond(after.pixels - before.pixels) / 1e3;
    second.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_WindowSecondOfGameScreenAtRest)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
