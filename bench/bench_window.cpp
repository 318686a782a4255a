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

#include "app/Game.h"
#include "app/ScreenInfo.h"
#include "automation/ServiceSet.h"
#include "board/StarGameMainView.h"
#include "desktop/DesktopApp.h"
#include "desktop/ImageDecoder.h"
#include "host/SimulatedHost.h"
#include "toolkit/Node.h"
#include "toolkit/Scene.h"

namespace {

// One start of the game in a window on the data folder, on the window's manual clock.
class Start {
public:
    explicit Start(const std::filesystem::path& dir)
        : services_(gp::ServiceSet::ForDataDir(dir, 9, true, HostOptions())), game_(services_.View(), GameOptions()) {
        app_ = desktop::DesktopApp::Create(game_.Scene(), {});
        if (!app_) return;
        gp::Screen.width = 540;
        gp::Screen.height = 960;
        game_.Start();
        host::SimulatedHost* simulated = services_.Simulated();
        app_->SetWakeSource([simulated] { return simulated ? simulated->NextDueIn() : 1e9; });
        Run(6);  // the board is dealt, the panels have opened
    }
    ~Start() { game_.Scene().SendMessage("OfflineTimeManager", "OnApplicationQuit", ""); }
    Start(const Start&) = delete;
    Start& operator=(const Start&) = delete;

    bool Open() const { return app_ != nullptr; }
    void Run(double seconds) {
        host::SimulatedHost* simulated = services_.Simulated();
        app_->RunFor(
            [this, simulated](double dt) {
                if (simulated) simulated->Tick(dt);
                game_.Frame(dt);
            },
            seconds);
    }
    // Clicks the control through the window, then lets its panel close or open.
    bool Click(const std::string& path) {
        tk::Node* node = game_.Scene().FindPath(path);
        if (!node) return false;
        app_->PushClick(*node);
        Run(2);
        return true;
    }
    desktop::DesktopApp& App() { return *app_; }

private:
    static host::HostOptions HostOptions() {
        host::HostOptions o;
        o.videoOutcome = "";
        o.seed = 9;
        o.loginName = "星星玩家";
        return o;
    }
    static gp::GameOptions GameOptions() {
        gp::GameOptions o;
        o.decodeImage = desktop::DecodePicture;
        return o;
    }

    gp::ServiceSet services_;
    gp::Game game_;
    std::unique_ptr<desktop::DesktopApp> app_;
};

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
