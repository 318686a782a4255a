// Measures the desktop game in a real window, as a player starts it: from exec to the first
// mapped window and to the first complete frame (the resume prompt drawn), the resident set
// (RSS and PSS) 3 s after that frame, CPU time over 10 s of the resume prompt (the winners'
// marquee scrolls behind it), of the same with the marquee hidden (nothing moves) and over
// 10 s of the game screen after resuming (the winners' marquee scrolls, countdowns tick), CPU
// while only the hint pulses (the marquee hidden), and the time to draw one full frame. Prints
// a table beside the peers' figures and one JSON line; what keeps a screen awake goes to
// standard error.
//
// The program runs itself again with the moment before exec in the environment, so start-up
// includes loading the libraries.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "automation/ServiceSet.h"
#include "board/StarGameMainView.h"
#include "desktop/DesktopApp.h"
#include "desktop/SdlSoundPlayer.h"
#include "host/SimulatedHost.h"
#include "platform/core/PrefStore.h"
#include "toolkit/DrawList.h"
#include "toolkit/Scene.h"

namespace {

constexpr const char* kExecEnv = "GLINTPOP_MEASURE_EXEC_NS";

double MonotonicSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// The moment the parent called exec (or this process's first line when run directly).
double ExecSeconds() {
    static const double at = [] {
        const char* v = std::getenv(kExecEnv);
        return v ? std::strtod(v, nullptr) / 1e9 : MonotonicSeconds();
    }();
    return at;
}

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

// Kilobytes of one line of /proc/self/smaps_rollup ("Rss:", "Pss:").
double RollupMegabytes(const std::string& key) {
    std::ifstream rollup("/proc/self/smaps_rollup");
    std::string name;
    double kb = 0;
    while (rollup >> name) {
        if (name == key) {
            rollup >> kb;
            return kb / 1024.0;
        }
        rollup.ignore(1 << 12, '\n');
    }
    return 0;
}

void ReportMoving(const char* screen, tk::Scene& scene) {
    std::cerr << "awake on " << screen << ":";
    auto targets = scene.Tweens().ActiveTargets();
    for (auto& t : targets) std::cerr << " tween " << t << ";";
    double next = scene.NextWakeTime();
    std::cerr << " next wake in " << next - scene.Time() << " s\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv(kExecEnv)) {
        // Once more from exec, so that start-up counts the dynamic loading.
        std::string ns = std::to_string(static_cast<long long>(MonotonicSeconds() * 1e9));
        setenv(kExecEnv, ns.c_str(), 1);
        execv("/proc/self/exe", argv);
        std::perror("desktop_measure: exec");
    }
    (void)argc;
    ExecSeconds();
    auto dir = std::filesystem::temp_directory_path() / ("glintpop-measure-" + std::to_string(getpid()));
    // As the game's own window: its stores in a data folder, the simulated host logging the
    // player in, sounds (no device under a virtual display) and a stored game, so the start
    // shows the resume prompt over an empty board (a static screen).
    host::HostOptions hostOptions;
    hostOptions.videoOutcome = "";
    hostOptions.seed = 9;
    hostOptions.loginName = "星星玩家";
    gp::ServiceSet services = gp::ServiceSet::ForDataDir(dir, 9, false, hostOptions);
    host::SimulatedHost* simulated = services.Simulated();
    auto player = std::make_unique<desktop::SdlSoundPlayer>(false);
    desktop::SdlSoundPlayer* sound = player.get();
    services.sound = std::move(player);
    // A returning player: the start red packet was taken on the first day.
    services.prefs->SetInt("GiveHB", 1);
    services.prefs->SetInt("Score", 300);
    services.prefs->SetInt("Level", 1);
    services.prefs->SetText("Isspecillevel", "True");
    services.prefs->SetText("StarColorDate",
                            R"({"colorList":[{"x":9,"y":0,"color":0},{"x":9,"y":1,"color":0},{"x":9,"y":3,"color":1},{"x":9,"y":4,"color":1}]})");
    gp::Game game(services.View());
    auto app = desktop::DesktopApp::Create(game.Scene(), {});
    if (!app) return 1;
    app->AfterFirstFrame([sound] { sound->Open(); });  // as the game's window does
    nlohmann::json report;
    app->OnShown([&] { report["startup_window_ms"] = (MonotonicSeconds() - ExecSeconds()) * 1000; });
    game.Start();

    enum class Phase { FirstFrame, Settle, Rest, Hide, Still, Game, WaitHint, Pulse, Frames, Done } phase = Phase::FirstFrame;
    Clock::time_point phaseStart = Clock::now();
    double cpuStart = 0;
    app->OnPresent([&] {
        if (!report.contains("first_present_ms")) report["first_present_ms"] = (MonotonicSeconds() - ExecSeconds()) * 1000;
        // The first complete frame: the resume prompt drawn over the board (its opening
        // animation aside), not an earlier loading frame.
        if (phase == Phase::FirstFrame && game.Scene().FindObject("ContinueGameView")) {
            report["startup_frame_ms"] = (MonotonicSeconds() - ExecSeconds()) * 1000;
            phase = Phase::Settle;
            phaseStart = Clock::now();
        }
    });
    auto next = [&](Phase p) {
        phase = p;
        phaseStart = Clock::now();
        cpuStart = CpuSeconds();
    };
    // The phases end on the wall clock; the loop sleeps through a static screen otherwise.
    app->SetWakeSource([&] {
        if (simulated && simulated->NextDueIn() <= 0) return 0.0;
        switch (phase) {
            case Phase::Settle: return 3 - Since(phaseStart);
            case Phase::Hide: return 1 - Since(phaseStart);
            case Phase::Rest:
            case Phase::Still:
            case Phase::Game:
            case Phase::Pulse: return 10 - Since(phaseStart);
            case Phase::WaitHint: return 20 - Since(phaseStart);
            default: return 0.0;
        }
    });
    app->Run([&](double dt) {
        if (simulated) simulated->Tick(dt);
        game.Frame(dt);
        switch (phase) {
            case Phase::FirstFrame: break;
            case Phase::Settle:
                if (Since(phaseStart) >= 3) {
                    report["rss_mb"] = RollupMegabytes("Rss:");
                    report["pss_mb"] = RollupMegabytes("Pss:");
                    next(Phase::Rest);
                }
                break;
            case Phase::Rest:
                if (Since(phaseStart) >= 10) {
                    report["cpu_ms_rest_10s"] = (CpuSeconds() - cpuStart) * 1000;
                    ReportMoving("the resume prompt", game.Scene());
                    // The same screen with its one moving thing, the marquee, hidden.
                    if (auto* marquee = game.Scene().FindObject("PaoMaDengText")) marquee->SetActive(false);
                    next(Phase::Hide);
                }
                break;
            case Phase::Hide:  // the strip drawn once more, empty
                if (Since(phaseStart) >= 1) next(Phase::Still);
                break;
            case Phase::Still:
                if (Since(phaseStart) >= 10) {
                    report["cpu_ms_still_10s"] = (CpuSeconds() - cpuStart) * 1000;
                    ReportMoving("the still resume prompt", game.Scene());
                    if (auto* marquee = game.Scene().FindObject("PaoMaDengText")) marquee->SetActive(true);
                    if (auto* resume = game.Scene().FindPath("ContinueGameView/continueBtn")) {
                        resume->GetComponent<tk::Button>()->Press();
                    }
                    next(Phase::Game);
                }
                break;
            case Phase::Game:
                if (Since(phaseStart) >= 10) {
                    report["cpu_ms_game_10s"] = (CpuSeconds() - cpuStart) * 1000;
                    ReportMoving("the game screen", game.Scene());
                    // Only the hint is to move from here on.
                    if (auto* marquee = game.Scene().FindObject("PaoMaDengText")) marquee->SetActive(false);
                    next(Phase::WaitHint);
                }
                break;
            case Phase::WaitHint: {
                auto* view = gp::StarGameMainView::Instance.Get();
                if (view && !view->tipList.empty()) next(Phase::Pulse);
                if (Since(phaseStart) > 20) phase = Phase::Frames;
                break;
            }
            case Phase::Pulse:
                if (Since(phaseStart) >= 10) {
                    report["cpu_percent_hint_pulse"] = (CpuSeconds() - cpuStart) / Since(phaseStart) * 100;
                    ReportMoving("the hint", game.Scene());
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

    // Beside the peers, measured the same way (exec to the first mapped window, memory 3 s
    // later, CPU over 10 s at rest).
    auto fig = [&](const char* key, const char* fmt) {
        char buf[32] = "-";
        if (report.contains(key)) std::snprintf(buf, sizeof buf, fmt, report[key].get<double>());
        return std::string(buf);
    };
    std::printf("%-30s %10s %10s %9s %9s %14s\n", "program", "window", "frame", "RSS", "PSS", "CPU/10s rest");
    std::printf("%-30s %10s %10s %9s %9s %14s\n", "sgt-samegame (GTK 3)", "90 ms", "", "79.8 MB", "43.1 MB", "0 ms");
    std::printf("%-30s %10s %10s %9s %9s %14s\n", "swell-foop (GTK 4)", "175 ms", "", "105.7 MB", "67.4 MB", "0 ms");
    std::printf("%-30s %10s %10s %9s %9s %14s\n", "klickety (KDE)", "144 ms", "", "108.1 MB", "71.4 MB", "8 ms");
    std::printf("%-30s %10s %10s %9s %9s %14s\n", "glintpop, resume prompt", (fig("startup_window_ms", "%.0f") + " ms").c_str(),
                (fig("startup_frame_ms", "%.0f") + " ms").c_str(), (fig("rss_mb", "%.1f") + " MB").c_str(),
                (fig("pss_mb", "%.1f") + " MB").c_str(), (fig("cpu_ms_rest_10s", "%.1f") + " ms").c_str());
    std::printf("glintpop, resume prompt with the marquee hidden (nothing moves): %s ms CPU per 10 s\n",
                fig("cpu_ms_still_10s", "%.1f").c_str());
    std::printf("glintpop, game screen (marquee, countdowns): %s ms CPU per 10 s\n", fig("cpu_ms_game_10s", "%.1f").c_str());
    std::printf("glintpop, only the hint pulses: %s %% of a core\n", fig("cpu_percent_hint_pulse", "%.2f").c_str());
    std::printf("glintpop, one full frame: %s ms\n", fig("frame_render_ms", "%.2f").c_str());
    std::cout << report.dump() << std::endl;
    return 0;
}
