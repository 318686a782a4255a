// Measures the desktop game at rest on the screens a player reaches, in a real window, each
// start from exec as a player starts the game, on one data folder:
//   1st start (a fresh folder): the start red packet over the dealt board, the guide line and
//       the winners' marquee; then the packet is taken and the window closed.
//   2nd start, the same day: the sign-in panel over the board (the marquee, the dividend
//       ticking in the balance); the popups are closed through the window and the bare game
//       screen rests (the hint pulsing); the dividend panel is opened and left open; then a
//       group is cleared and the window closed, which leaves a game to resume.
//   3rd start: the popups closed, the resume prompt.
// For each screen: CPU, frames drawn, wake-ups and pixels composed over 10 s, RSS and PSS,
// and for each start the time from exec to the first mapped window and to its first complete
// frame. What keeps each screen awake goes to standard error; the figures to standard output
// as a table beside the peers' and one JSON line per screen.
//
// With --start-up ROUNDS only the starts are timed, each round on a fresh folder, and the
// median and spread printed.
//
// Each start is this program run again (--start KIND DIR), with the moment before exec in the
// environment, so start-up includes loading the libraries. Presses go through the window as a
// player's clicks do (SDL mouse events at the control's pixels).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <spdlog/cfg/env.h>

#include "app/Game.h"
#include "app/ScreenInfo.h"
#include "automation/ServiceSet.h"
#include "board/StarGameMainView.h"
#include "board/rules/GroupSearch.h"
#include "desktop/ArtBook.h"
#include "desktop/DesktopApp.h"
#include "desktop/ImageDecoder.h"
#include "desktop/SdlBrowser.h"
#include "desktop/SdlSoundPlayer.h"
#include "desktop/VideoOverlay.h"
#include "host/SimulatedHost.h"
#include "toolkit/DrawList.h"
#include "toolkit/Node.h"
#include "toolkit/Scene.h"
#include "toolkit/Tween.h"

namespace {

constexpr const char* kExecEnv = "GLINTPOP_MEASURE_EXEC_NS";
constexpr const char* kStartUpEnv = "GLINTPOP_MEASURE_START_UP";
constexpr double kMeasureSeconds = 10;
constexpr double kSettleSeconds = 6;  // the board is dealt, the panels have opened

// With --start-up the screens are reached as usual but not measured at rest: only the starts'
// times count, so that start-up can be measured over many rounds.
bool StartUpOnly() { return std::getenv(kStartUpEnv) != nullptr; }
constexpr double kPollSeconds = 0.05;  // while waiting for something to appear

double MonotonicSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double ExecSeconds() {
    static const double at = [] {
        const char* v = std::getenv(kExecEnv);
        return v ? std::strtod(v, nullptr) / 1e9 : MonotonicSeconds();
    }();
    return at;
}

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

// Megabytes of one line of /proc/self/smaps_rollup ("Rss:", "Pss:").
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

// One start of the game, driven through a list of steps run from the frame callback.
class Session {
public:
    Session(const std::filesystem::path& dir, const std::string& kind) : kind_(kind) {
        desktop::ArtBook::PaintGameScreenAhead();  // as the game's window starts
        host::HostOptions hostOptions;  // as the game's window sets it up
        hostOptions.videoOutcome = "";
        hostOptions.seed = 9;
        hostOptions.loginName = "星星玩家";
        services_ = std::make_unique<gp::ServiceSet>(gp::ServiceSet::ForDataDir(dir, 9, false, hostOptions));
        auto player = std::make_unique<desktop::SdlSoundPlayer>(false);
        sound_ = player.get();
        services_->sound = std::move(player);
        services_->browser = std::make_unique<desktop::SdlBrowser>();
        gp::GameOptions gameOptions;
        gameOptions.decodeImage = desktop::DecodePicture;
        game_ = std::make_unique<gp::Game>(services_->View(), gameOptions);
    }

    int Run(const std::function<bool(gp::Game&)>& complete) {
        desktop::DesktopApp::Options window;
        app_ = desktop::DesktopApp::Create(game_->Scene(), window);
        if (!app_) return 1;
        gp::Screen.width = window.width;
        gp::Screen.height = window.height;
        // As the game's window does: the audio device opens once the first screen is shown.
        app_->AfterFirstFrame([this] { app_->AfterFirstFrame([this] { sound_->Open(); }); });
        app_->OnShown([this] { windowMs_ = (MonotonicSeconds() - ExecSeconds()) * 1000; });
        app_->OnPresent([this, &complete] {
            if (frameMs_ < 0 && complete(*game_)) frameMs_ = (MonotonicSeconds() - ExecSeconds()) * 1000;
        });
        app_->SetPauseHandler([this] { services_->host->PostMessage({"StarGameMainView", "onPause", ""}); });
        game_->Start();
        host::SimulatedHost* simulated = services_->Simulated();
        desktop::VideoOverlay* overlay = simulated ? &desktop::VideoOverlay::Build(game_->Scene().Root(), *simulated) : nullptr;
        app_->SetWakeSource([this, simulated, overlay] {
            double due = std::numeric_limits<double>::infinity();
            if (simulated) due = overlay && !overlay->InStep() ? 0 : simulated->NextDueIn();
            if (services_->web && services_->web->InFlight() > 0) due = std::min(due, 0.1);
            return std::min(due, StepDueIn());
        });
        stepStart_ = MonotonicSeconds();
        app_->Run([this, simulated](double dt) {
            if (simulated) simulated->Tick(dt);
            game_->Frame(dt);
            Advance();
        });
        game_->Scene().SendMessage("OfflineTimeManager", "OnApplicationQuit", "");
        return failed_ ? 1 : 0;
    }

    // The steps, in order.
    void Sleep(double seconds) {
        steps_.push_back({[this, seconds] { return Since() >= seconds; }, [] {}, seconds, false});
    }
    void WaitFor(std::function<bool()> ready, double timeout, std::string what) {
        steps_.push_back({[this, ready, timeout, what] {
                              if (ready()) return true;
                              if (Since() < timeout) return false;
                              Fail("no " + what + " after " + std::to_string(timeout) + " s");
                              return true;
                          },
                          [] {}, kPollSeconds, true});
    }
    void Do(std::function<void()> action) {
        steps_.push_back({[] { return true; }, std::move(action), 0, false});
    }
    // Waits for the control to be there and its panel to have opened, then clicks it.
    void Click(const std::string& path) {
        WaitFor([this, path] { return game_->Scene().FindPath(path) != nullptr; }, 20, path);
        Sleep(1);
        Do([this, path] {
            tk::Node* node = game_->Scene().FindPath(path);
            if (!node) return Fail("nothing to click at " + path);
            app_->PushClick(*node);
        });
    }
    // Waits for the screen to settle, then measures it.
    void Measure(const std::string& screen, bool startScreen) {
        if (StartUpOnly()) {
            if (startScreen) {
                WaitFor([this] { return frameMs_ >= 0; }, 20, "complete frame");
                Do([this, screen] {
                    std::cout << nlohmann::json{{"screen", screen}, {"window_ms", windowMs_}, {"first_frame_ms", frameMs_}}.dump()
                              << std::endl;
                });
            }
            return;
        }
        Sleep(kSettleSeconds);
        Do([this, screen, startScreen] {
            current_ = nlohmann::json{{"screen", screen}};
            if (startScreen) {
                current_["window_ms"] = windowMs_;
                current_["first_frame_ms"] = frameMs_;
            }
            current_["rss_mb"] = RollupMegabytes("Rss:");
            current_["pss_mb"] = RollupMegabytes("Pss:");
            cpuAt_ = CpuSeconds();
            statsAt_ = app_->GetStats();
        });
        Sleep(kMeasureSeconds);
        Do([this, screen] {
            const auto& now = app_->GetStats();
            current_["cpu_ms_10s"] = (CpuSeconds() - cpuAt_) * 1000;
            current_["draws_10s"] = now.draws - statsAt_.draws;
            current_["wakeups_10s"] = now.wakeUps - statsAt_.wakeUps;
            current_["megapixels_10s"] = static_cast<double>(now.pixels - statsAt_.pixels) / 1e6;
            std::cout << current_.dump() << std::endl;
            ReportAwake(screen);
        });
    }
    void Quit() {
        Do([] {
            SDL_Event e{};
            e.type = SDL_QUIT;
            SDL_PushEvent(&e);
        });
    }

    gp::Game& Game() { return *game_; }
    desktop::DesktopApp& App() { return *app_; }

private:
    struct Step {
        std::function<bool()> done;
        std::function<void()> then;
        double dueIn;  // wall seconds after the step began at which to look again
        bool polls;
    };

    double Since() const { return MonotonicSeconds() - stepStart_; }
    double StepDueIn() const {
        if (steps_.empty()) return std::numeric_limits<double>::infinity();
        const Step& s = steps_.front();
        return s.polls ? kPollSeconds : std::max(0.0, s.dueIn - Since());
    }
    void Advance() {
        while (!steps_.empty() && steps_.front().done()) {
            Step s = std::move(steps_.front());
            steps_.pop_front();
            stepStart_ = MonotonicSeconds();
            s.then();
        }
    }
    void Fail(const std::string& why) {
        std::cerr << "desktop_measure (" << kind_ << "): " << why << "\n";
        failed_ = true;
        steps_.clear();
        SDL_Event e{};
        e.type = SDL_QUIT;
        SDL_PushEvent(&e);
    }
    void ReportAwake(const std::string& screen) {
        tk::Scene& scene = game_->Scene();
        std::cerr << "awake on " << screen << ":";
        for (auto& t : scene.Tweens().ActiveTargets()) std::cerr << " tween " << t << ";";
        std::cerr << " next wake in " << scene.NextWakeTime() - scene.Time() << " s\n";
    }

    std::string kind_;
    std::unique_ptr<gp::ServiceSet> services_;
    desktop::SdlSoundPlayer* sound_ = nullptr;
    std::unique_ptr<gp::Game> game_;
    std::unique_ptr<desktop::DesktopApp> app_;
    std::deque<Step> steps_;
    double stepStart_ = 0;
    double windowMs_ = -1, frameMs_ = -1;
    nlohmann::json current_;
    double cpuAt_ = 0;
    desktop::DesktopApp::Stats statsAt_;
    bool failed_ = false;
};

bool Present(gp::Game& game, const char* name) { return game.Scene().FindObject(name) != nullptr; }

// The board is dealt: every star of it is in the scene.
bool Dealt(gp::Game&) {
    auto* view = gp::StarGameMainView::Instance.Get();
    return view && view->StarAt(0, 0) && view->StarAt(9, 9);
}

int RunStart(const std::string& kind, const std::filesystem::path& dir) {
    Session s(dir, kind);
    if (kind == "first") {
        s.Measure("1st start: start red packet over the board", true);
        s.Click("StartGiveHBView/main/Btn");
        s.Sleep(1);
        s.Quit();
        return s.Run([](gp::Game& g) { return Present(g, "StartGiveHBView") && Dealt(g); });
    }
    if (kind == "second") {
        s.Measure("2nd start: sign-in panel over the board", true);
        s.Click("MeiRiQianDao/main/Close");
        s.Sleep(1);
        s.Click("InstallPanel/body/closeBtn");
        if (!StartUpOnly()) {
            s.WaitFor([] {
                auto* view = gp::StarGameMainView::Instance.Get();
                return view && !view->tipList.empty();
            }, 30, "hint");
        }
        s.Measure("game screen, the hint pulsing", false);
        s.Click("StarGameMainView/OpenMeiRiFenHongView");
        s.Measure("the dividend panel left open", false);
        s.Click("MeiRiFenHongView/main/CloseView");
        s.Sleep(1);
        s.Do([&s] {
            auto* view = gp::StarGameMainView::Instance.Get();
            auto group = gp::rules::LargestGroup(view->ColorGrid());
            if (group.empty()) return;
            s.App().PushClick(view->StarAt(group[0].x, group[0].y)->GetNode());
        });
        s.Sleep(3);
        s.Quit();
        return s.Run([](gp::Game& g) { return Present(g, "MeiRiQianDao") && Dealt(g); });
    }
    s.Click("MeiRiQianDao/main/Close");
    s.Sleep(1);
    s.Click("InstallPanel/body/closeBtn");
    s.Measure("3rd start: the resume prompt", true);
    if (!StartUpOnly()) s.Do([&s] {
        // One full frame of this screen, drawn again and again.
        tk::DrawList list;
        tk::BuildDrawList(s.Game().Scene(), list);
        auto& renderer = s.App().GetRenderer();
        constexpr int kFrames = 120;
        double t0 = MonotonicSeconds();
        for (int i = 0; i < kFrames; ++i) {
            renderer.Draw(list);
            SDL_RenderPresent(&renderer.Sdl());
        }
        std::cout << nlohmann::json{{"frame_render_ms", (MonotonicSeconds() - t0) * 1000 / kFrames}}.dump() << std::endl;
    });
    s.Quit();
    return s.Run([](gp::Game& g) { return Present(g, "ContinueGameView") && gp::StarGameMainView::Instance.Get(); });
}

// Runs one start of the game from exec; its JSON lines are appended to `out`.
bool Start(const char* self, const std::string& kind, const std::filesystem::path& dir, std::vector<nlohmann::json>& out) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::string ns = std::to_string(static_cast<long long>(MonotonicSeconds() * 1e9));
        setenv(kExecEnv, ns.c_str(), 1);
        execl(self, self, "--start", kind.c_str(), dir.c_str(), static_cast<char*>(nullptr));
        std::perror("desktop_measure: exec");
        _exit(127);
    }
    close(fds[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? text.size() : end + 1;
        if (auto j = nlohmann::json::parse(line, nullptr, false); j.is_object()) out.push_back(j);
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Figure(const nlohmann::json& j, const char* key, const char* fmt) {
    if (!j.contains(key) || !j[key].is_number() || j[key].get<double>() < 0) return "-";
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, j[key].get<double>());
    return buf;
}

// The three starts `rounds` times, each round on a fresh folder: the median, least and most
// time to the window and to the first complete frame of each.
int MeasureStartUp(int rounds) {
    setenv(kStartUpEnv, "1", 1);
    std::map<std::string, std::pair<std::vector<double>, std::vector<double>>> times;
    std::vector<std::string> order;
    bool ok = true;
    for (int round = 0; round < rounds; ++round) {
        auto dir = std::filesystem::temp_directory_path() / ("glintpop-measure-" + std::to_string(getpid()));
        std::vector<nlohmann::json> screens;
        for (const char* kind : {"first", "second", "resume"}) ok = Start("/proc/self/exe", kind, dir, screens) && ok;
        std::filesystem::remove_all(dir);
        for (auto& j : screens) {
            if (!j.contains("screen")) continue;
            auto screen = j.value("screen", "");
            if (!times.contains(screen)) order.push_back(screen);
            times[screen].first.push_back(j.value("window_ms", -1.0));
            times[screen].second.push_back(j.value("first_frame_ms", -1.0));
        }
    }
    auto spread = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.0f (%.0f–%.0f) ms", v[v.size() / 2], v.front(), v.back());
        return std::string(buf);
    };
    std::printf("%-44s %22s %22s   (median, least–most of %d)\n", "start", "window", "first frame", rounds);
    for (auto& screen : order) {
        std::printf("%-44s %22s %22s\n", screen.c_str(), spread(times[screen].first).c_str(),
                    spread(times[screen].second).c_str());
    }
    return ok && order.size() == 3 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::strcmp(argv[1], "--start") == 0) {
        ExecSeconds();
        spdlog::cfg::load_env_levels();  // SPDLOG_LEVEL=debug: what the start painted, and when
        return RunStart(argv[2], argv[3]);
    }
    if (argc == 3 && std::strcmp(argv[1], "--start-up") == 0) return MeasureStartUp(std::max(1, std::atoi(argv[2])));
    auto dir = std::filesystem::temp_directory_path() / ("glintpop-measure-" + std::to_string(getpid()));
    std::vector<nlohmann::json> screens;
    bool ok = true;
    for (const char* kind : {"first", "second", "resume"}) ok = Start("/proc/self/exe", kind, dir, screens) && ok;
    std::filesystem::remove_all(dir);

    std::printf("%-44s %9s %9s %10s %8s %8s %8s %9s %9s\n", "screen (software renderer)", "window", "frame", "CPU/10s",
                "draws", "wakes", "Mpx", "RSS", "PSS");
    std::printf("%-44s %9s %9s %10s %8s %8s %8s %9s %9s\n", "sgt-samegame (GTK 3)", "90 ms", "", "0 ms", "0", "", "",
                "79.8 MB", "43.1 MB");
    std::printf("%-44s %9s %9s %10s %8s %8s %8s %9s %9s\n", "swell-foop (GTK 4)", "175 ms", "", "0 ms", "0", "", "",
                "105.7 MB", "67.4 MB");
    std::printf("%-44s %9s %9s %10s %8s %8s %8s %9s %9s\n", "klickety (KDE)", "144 ms", "", "10 ms", "10", "", "",
                "108.1 MB", "71.4 MB");
    std::size_t measured = 0;
    for (auto& j : screens) {
        if (!j.contains("screen")) continue;
        ++measured;
        std::printf("%-44s %9s %9s %10s %8s %8s %8s %9s %9s\n", j["screen"].get<std::string>().c_str(),
                    (Figure(j, "window_ms", "%.0f") + " ms").c_str(), (Figure(j, "first_frame_ms", "%.0f") + " ms").c_str(),
                    (Figure(j, "cpu_ms_10s", "%.1f") + " ms").c_str(), Figure(j, "draws_10s", "%.0f").c_str(),
                    Figure(j, "wakeups_10s", "%.0f").c_str(), Figure(j, "megapixels_10s", "%.2f").c_str(),
                    (Figure(j, "rss_mb", "%.1f") + " MB").c_str(), (Figure(j, "pss_mb", "%.1f") + " MB").c_str());
    }
    for (auto& j : screens) {
        if (j.contains("frame_render_ms")) std::printf("one full frame of the resume prompt: %s ms\n", Figure(j, "frame_render_ms", "%.2f").c_str());
    }
    for (auto& j : screens) std::cout << j.dump() << "\n";
    if (measured != 5) std::cerr << "desktop_measure: " << measured << " of 5 screens measured\n";
    return ok && measured == 5 ? 0 : 1;
}
