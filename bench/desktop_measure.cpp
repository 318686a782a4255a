// Measures the desktop game in a real window: start-up to the first presented frame, resident
// memory 3 s later, CPU time over 10 s of a static screen (the resume prompt) and over 10 s
// while only the hint pulses, and the time to draw one full frame. Prints one JSON line.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "automation/ServiceSet.h"
#include "board/StarGameMainView.h"
#include "desktop/DesktopApp.h"
#include "platform/core/PrefStore.h"
#include "toolkit/DrawList.h"

namespace {

using Clock = std::chrono::steady_clock;
const Clock::time_point kProcessStart = Clock::now();

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

}  // namespace

int main() {
    auto dir = std::filesystem::temp_directory_path() / ("glintpop-measure-" + std::to_string(getpid()));
    gp::ServiceSet services = gp::ServiceSet::InMemory(9, dir);
    // A stored game: the start shows the resume prompt over an empty board (a static screen).
    services.prefs->SetInt("Score", 300);
    services.prefs->SetInt("Level", 1);
    services.prefs->SetText("Isspecillevel", "True");
    services.prefs->SetText("StarColorDate",
                            R"({"colorList":[{"x":9,"y":0,"color":0},{"x":9,"y":1,"color":0},{"x":9,"y":3,"color":1},{"x":9,"y":4,"color":1}]})");
    gp::Game game(services.View());
    auto app = desktop::DesktopApp::Create(game.Scene(), {});
    if (!app) return 1;
    game.Start();

    nlohmann::json report;
    enum class Phase { FirstFrame, Settle, Static, Resume, Pulse, Frames, Done } phase = Phase::FirstFrame;
    Clock::time_point phaseStart = Clock::now();
    double cpuStart = 0;
    app->OnPresent([&] {
        if (phase == Phase::FirstFrame) {
            report["startup_ms"] = Since(kProcessStart) * 1000;
            phase = Phase::Settle;
            phaseStart = Clock::now();
        }
    });
    // The phases end on the wall clock; the loop sleeps through a static screen otherwise.
    app->SetWakeSource([&] {
        switch (phase) {
            case Phase::Settle: return 3 - Since(phaseStart);
            case Phase::Static:
            case Phase::Pulse: return 10 - Since(phaseStart);
            case Phase::Resume: return 20 - Since(phaseStart);
            default: return 0.0;
        }
    });
    app->Run([&](double dt) {
        game.Frame(dt);
        switch (phase) {
            case Phase::FirstFrame: break;
            case Phase::Settle:
                if (Since(phaseStart) >= 3) {
                    report["resident_mb_after_3s"] = ResidentMegabytes();
                    phase = Phase::Static;
                    phaseStart = Clock::now();
                    cpuStart = CpuSeconds();
                }
                break;
            case Phase::Static:
                if (Since(phaseStart) >= 10) {
                    report["cpu_ms_static_10s"] = (CpuSeconds() - cpuStart) * 1000;
                    if (auto* resume = game.Scene().FindPath("ContinueGameView/continueBtn")) {
                        resume->GetComponent<tk::Button>()->Press();
                    }
                    phase = Phase::Resume;
                    phaseStart = Clock::now();
                }
                break;
            case Phase::Resume: {
                auto* view = gp::StarGameMainView::Instance.Get();
                if (view && !view->tipList.empty()) {
                    phase = Phase::Pulse;
                    phaseStart = Clock::now();
                    cpuStart = CpuSeconds();
                }
                if (Since(phaseStart) > 20) phase = Phase::Done;
                break;
            }
            case Phase::Pulse:
                if (Since(phaseStart) >= 10) {
                    report["cpu_percent_hint_pulse"] = (CpuSeconds() - cpuStart) / Since(phaseStart) * 100;
                    phase = Phase::Frames;
                }
                break;
            case Phase::Frames: {
                // A full board: set one up and time drawing it, frame after frame.
                auto* view = gp::StarGameMainView::Instance.Get();
                view->ResetGame();
                for (int i = 0; i < 400; ++i) game.Frame(1.0 / 60);
                tk::DrawList list;
                tk::BuildDrawList(game.Scene(), list);
                constexpr int kFrames = 120;
                auto t0 = Clock::now();
                for (int i = 0; i < kFrames; ++i) {
                    app->GetRenderer().Draw(list);
                    SDL_RenderPresent(&app->GetRenderer().Sdl());
                }
                report["frame_render_ms"] = Since(t0) * 1000 / kFrames;
                report["drawn_items"] = list.items.size();
                phase = Phase::Done;
                break;
            }
            case Phase::Done: app->Quit(); break;
        }
    });
    std::filesystem::remove_all(dir);
    std::cout << report.dump() << std::endl;
    return 0;
}
