// glintpop: the game in a window, or headless (--headless) with screenshots.
#include <cstdio>
#include <algorithm>
#include <fstream>
#include <iostream>
#include <limits>
#include <random>

#include <CLI/CLI.hpp>
#include <spdlog/cfg/env.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "app/Game.h"
#include "app/ScreenInfo.h"
#include "automation/HeadlessDriver.h"
#include "automation/HostCheck.h"
#include "automation/ServiceSet.h"
#include "desktop/AppIcon.h"
#include "desktop/ArtBook.h"
#include "desktop/ArtGallery.h"
#include "desktop/DesktopApp.h"
#include "desktop/ImageDecoder.h"
#include "desktop/VideoOverlay.h"
#include "desktop/Screenshot.h"
#include "desktop/SdlBrowser.h"
#include "desktop/SdlSoundPlayer.h"
#include "platform/core/FileStore.h"

namespace {

// While a web request waits, the loop looks for its answer this often.
constexpr double kWebPollSeconds = 0.1;

// Filled by the command line in main; the values here hold for options that are not given.
struct Options {
    std::string dataDir;
    std::uint64_t seed = std::random_device{}();
    float scale = 0.5f;
    std::string font;
    bool mute = false;
    bool headless = false;
    std::string script;
    // Reaches only the headless run; in a window the player decides how a video ends.
    std::string hostVideo = "suss";
    bool testMode = false;
    std::string artGallery;
    // Zero means no icon was asked for. The option accepts 16 to 1024, so zero cannot come from
    // the command line.
    int iconSize = 0;
    std::string iconFile;
    std::string timeService = "local";
    std::string dayService = "local";
    std::string configHost;
    std::string host = "local";
    bool checkHost = false;
};

// Copies the options into the driver's own and returns the driver's status as the program's.
int RunHeadless(const Options& o) {
    gp::DriverOptions options;
    // Left alone when empty, so the driver's own default folder stays in force.
    if (!o.dataDir.empty()) options.dataDir = o.dataDir;
    options.seed = o.seed;
    options.hostVideo = o.hostVideo;
    options.testMode = o.testMode;
    options.decodeImage = desktop::DecodePicture;
    options.timeServiceUrl = o.timeService;
    options.dayServiceUrl = o.dayService;
    options.configHost = o.configHost;
    options.host = o.host;
    // Screenshots come out at the full design size; --scale applies to the window alone.
    auto screenshot = desktop::MakeScreenshotFunction({1080, 1920, o.font});
    return gp::RunHeadlessFrom(options, o.script, std::cin, std::cout, screenshot);
}

// Opens the services, builds the game on them, then the window on the game's scene, and runs the
// loop until it ends. Returns 2 for an unusable data folder, 1 when the host or the window cannot
// start, and otherwise the loop's status.
int RunWindow(const Options& o) {
    std::filesystem::path dataDir = o.dataDir.empty() ? plat::FileStore::DefaultDataDir() : std::filesystem::path(o.dataDir);
    if (auto problem = gp::DataDirProblem(dataDir)) {
        std::cerr << "glintpop: " << *problem << "\n";
        return 2;
    }
    // The game screen's art is painted on another processor while the data opens and the
    // window comes up.
    desktop::ArtBook::PaintGameScreenAhead();
    host::HostOptions hostOptions;
    hostOptions.videoOutcome = "";  // the player watches or closes each video in the overlay
    hostOptions.seed = o.seed;
    hostOptions.loginName = "星星玩家";  // logged in, as on a phone
    gp::ServiceSet services;
    try {
        // Dereferencing the parsed kind relies on the option's check, which lets through only
        // local and jni.
        services = gp::ServiceSet::ForDataDir(dataDir, o.seed, false, hostOptions, *gp::ParseHostKind(o.host));
    } catch (const gp::HostStartError& e) {
        std::cerr << "glintpop: " << e.what() << "\n";
        return 1;
    }

    desktop::DesktopApp::Options window;
    // At the default scale of 0.5 the window is 540 by 960; the cast drops any fraction of a
    // pixel.
    window.width = static_cast<int>(1080 * o.scale);
    window.height = static_cast<int>(1920 * o.scale);
    window.fontPath = o.font;

    gp::GameOptions gameOptions;
    gameOptions.testMode = o.testMode;
    gameOptions.decodeImage = desktop::DecodePicture;
    gameOptions.timeServiceUrl = o.timeService;
    gameOptions.dayServiceUrl = o.dayService;
    gameOptions.configHost = o.configHost;
    // Empty until the game exists, since the window needs the game's scene while the game's
    // options need a way to quit. The quit callback therefore captures the pointer by reference
    // and tests it when called.
    std::unique_ptr<desktop::DesktopApp> app;
    gameOptions.quitApplication = [&app] {
        if (app) app->Quit();
    };
    // The audio device opens after the first screen is shown (below): it does not wait for it.
    desktop::SdlSoundPlayer* sound = nullptr;
    if (!o.mute) {
        auto player = std::make_unique<desktop::SdlSoundPlayer>(false);
        // Kept before ownership moves into the services, so the device can still be opened later.
        // It stays null when muted, and then nothing is opened.
        sound = player.get();
        services.sound = std::move(player);
    }
    services.browser = std::make_unique<desktop::SdlBrowser>();
    gp::Game game(services.View(), gameOptions);
    app = desktop::DesktopApp::Create(game.Scene(), window);
    if (!app) return 1;
    // The first frame shows the scene before its objects start; they build the first screen
    // in the next. The audio device opens once that one is shown, so the screen never waits.
    if (sound) app->AfterFirstFrame([&app, sound] { app->AfterFirstFrame([sound] { sound->Open(); }); });
    // Set before Start, so whatever runs from there on reads the window's size.
    gp::Screen.width = window.width;
    gp::Screen.height = window.height;
    app->SetBackHandler([&game] { game.PressBack(); });
    // Goes out as a message through the host, not as a direct call on the game.
    app->SetPauseHandler([&services] { services.host->PostMessage({"StarGameMainView", "onPause", ""}); });
    game.Start();
    // Null when the chosen host is not simulated. Then there is no overlay and no ticking, and
    // only web requests shorten the wait.
    host::SimulatedHost* simulated = services.Simulated();
    desktop::VideoOverlay* overlay = simulated ? &desktop::VideoOverlay::Build(game.Scene().Root(), *simulated) : nullptr;
    // The host's answers and web results arrive between frames; the loop wakes for them.
    app->SetWakeSource([&services, simulated, overlay] {
        // Infinity means that nothing is expected from outside.
        double due = std::numeric_limits<double>::infinity();
        // Zero asks for a frame at once, so that the overlay can open or close. Otherwise the
        // host's next answer sets the time: one due in 3 seconds, with a web request in flight,
        // gives 0.1.
        if (simulated) due = overlay && !overlay->InStep() ? 0 : simulated->NextDueIn();
        if (services.web && services.web->InFlight() > 0) due = std::min(due, kWebPollSeconds);
        return due;
    });
    int status = app->Run([&game, simulated](double dt) {
        // The host moves first, so what its tick brings about is in place for the game's frame
        // that follows.
        if (simulated) simulated->Tick(dt);
        game.Frame(dt);
    });
    // Runs once the loop has ended, while the window and the services still exist.
    game.RunQuitPath();
    return status;
}

}  // namespace

// Parses the options, sets up logging and then runs exactly one mode. The modes are tried in a
// fixed order: art gallery, icon, host check, headless, window. If several are asked for, the
// first in that order wins.
int main(int argc, char** argv) {
    CLI::App cli{"GlintPop: a star-clearing puzzle"};
    cli.set_version_flag("--version", "glintpop " GLINTPOP_VERSION);
    Options o;
    cli.add_option("--data-dir", o.dataDir, "data folder (default: $XDG_DATA_HOME/glintpop)");
    cli.add_option("--seed", o.seed, "random seed (default: a fresh one)")->check(gp::CheckSeed);
    cli.add_option("--scale", o.scale, "window size as a share of 1080 x 1920 (default 0.5)")->check(CLI::Number)->check(CLI::Range(0.2, 2.0));
    cli.add_option("--font", o.font, "path of the CJK font (default: found by path or fontconfig)");
    cli.add_flag("--mute", o.mute, "no music or sounds");
    auto* headless = cli.add_flag("--headless", o.headless, "run without a window, reading driver commands");
    cli.add_option("--script", o.script, "headless: commands to run (default: standard input)")->needs(headless);
    cli.add_option("--host-video", o.hostVideo, "headless: how the simulated host answers videos: suss, false, no ad, error, none")
        ->needs(headless)
        ->check([](const std::string& v) { return gp::IsValidHostVideo(v) ? std::string() : "unknown outcome " + v; });
    cli.add_option("--host", o.host, "the host: local (the simulated host, default) or jni (the same behind a Java host class)")
        ->check(CLI::IsMember({"local", "jni"}));
    cli.add_flag("--check-host", o.checkHost, "call every host method against the host and print what it answered");
    cli.add_flag("--test-mode", o.testMode, "developer switch: reward views grant without a video");
    cli.add_option("--time-service", o.timeService, "address of the date-and-time service, or local (default)");
    cli.add_option("--day-service", o.dayService, "address of the day-of-month service, or local (default)");
    cli.add_option("--config-host", o.configHost, "scheme and host of the configuration document (default: none)");
    cli.add_option("--art-gallery", o.artGallery, "write every sprite to this PNG file and exit");
    auto* icon = cli.add_option("--write-icon", o.iconSize, "write the game's icon at SIZE pixels to --icon-file and exit")
                     ->check(CLI::Range(16, 1024));
    cli.add_option("--icon-file", o.iconFile, "where --write-icon writes the PNG")->needs(icon);
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end well; every other mistake on the command line is status 2.
        return cli.exit(e) == 0 ? 0 : 2;
    }

    // Logs go to stderr because the headless driver and the host check write their results to
    // stdout.
    spdlog::set_default_logger(spdlog::stderr_color_mt("glintpop"));
    spdlog::cfg::load_env_levels();  // SPDLOG_LEVEL=debug

    if (!o.artGallery.empty()) {
        // The gallery is drawn from a scene of its own; no game, host or data folder is opened for
        // it.
        tk::Scene scene;
        desktop::BuildArtGallery(scene);
        return desktop::Screenshotter({1080, 1920, o.font}).Save(scene, o.artGallery) ? 0 : 1;
    }
    if (o.iconSize != 0) {
        // The parser makes --icon-file depend on --write-icon; the opposite dependency is checked
        // here, with the same status as a parse error.
        if (o.iconFile.empty()) {
            std::cerr << "--write-icon needs --icon-file\n";
            return 2;
        }
        return desktop::WriteAppIcon(o.iconSize, o.iconFile) ? 0 : 1;
    }
    if (o.checkHost) return gp::RunHostCheck(*gp::ParseHostKind(o.host), std::cout);
    if (o.headless) return RunHeadless(o);
    return RunWindow(o);
}
