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
#include "automation/ServiceSet.h"
#include "desktop/ArtGallery.h"
#include "desktop/DesktopApp.h"
#include "desktop/ImageDecoder.h"
#include "desktop/VideoOverlay.h"
#include "desktop/Screenshot.h"
#include "desktop/SdlSoundPlayer.h"
#include "platform/core/FileStore.h"

namespace {

// While a web request waits, the loop looks for its answer this often.
constexpr double kWebPollSeconds = 0.1;

struct Options {
    std::string dataDir;
    std::uint64_t seed = std::random_device{}();
    float scale = 0.5f;
    std::string font;
    bool mute = false;
    bool headless = false;
    std::string script;
    std::string hostVideo = "suss";
    bool testMode = false;
    std::string artGallery;
    std::string timeService = "local";
    std::string dayService = "local";
    std::string configHost;
};

int RunHeadless(const Options& o) {
    gp::DriverOptions options;
    if (!o.dataDir.empty()) options.dataDir = o.dataDir;
    options.seed = o.seed;
    options.hostVideo = o.hostVideo;
    options.testMode = o.testMode;
    options.decodeImage = desktop::DecodePicture;
    options.timeServiceUrl = o.timeService;
    options.dayServiceUrl = o.dayService;
    options.configHost = o.configHost;
    auto screenshot = desktop::MakeScreenshotFunction({1080, 1920, o.font});
    if (o.script.empty()) return gp::RunHeadless(options, std::cin, std::cout, screenshot);
    std::ifstream in(o.script);
    if (!in) {
        std::cout << R"({"error":"cannot read the script"})" << '\n';
        return 2;
    }
    return gp::RunHeadless(options, in, std::cout, screenshot);
}

int RunWindow(const Options& o) {
    std::filesystem::path dataDir = o.dataDir.empty() ? plat::FileStore::DefaultDataDir() : std::filesystem::path(o.dataDir);
    host::HostOptions hostOptions;
    hostOptions.videoOutcome = "";  // the player watches or closes each video in the overlay
    hostOptions.seed = o.seed;
    gp::ServiceSet services = gp::ServiceSet::ForDataDir(dataDir, o.seed, false, hostOptions);

    desktop::DesktopApp::Options window;
    window.width = static_cast<int>(1080 * o.scale);
    window.height = static_cast<int>(1920 * o.scale);
    window.fontPath = o.font;

    gp::GameOptions gameOptions;
    gameOptions.testMode = o.testMode;
    gameOptions.decodeImage = desktop::DecodePicture;
    gameOptions.timeServiceUrl = o.timeService;
    gameOptions.dayServiceUrl = o.dayService;
    gameOptions.configHost = o.configHost;
    if (!o.mute) services.sound = std::make_unique<desktop::SdlSoundPlayer>();
    gp::Game game(services.View(), gameOptions);
    auto app = desktop::DesktopApp::Create(game.Scene(), window);
    if (!app) return 1;
    gp::Screen.width = window.width;
    gp::Screen.height = window.height;
    app->SetBackHandler([&app] { app->Quit(); });
    game.Start();
    host::SimulatedHost* simulated = services.Simulated();
    desktop::VideoOverlay* overlay = simulated ? &desktop::VideoOverlay::Build(game.Scene().Root(), *simulated) : nullptr;
    // The host's answers and web results arrive between frames; the loop wakes for them.
    app->SetWakeSource([&services, simulated, overlay] {
        double due = std::numeric_limits<double>::infinity();
        if (simulated) due = overlay && !overlay->InStep() ? 0 : simulated->NextDueIn();
        if (services.web && services.web->HasWaiting()) due = std::min(due, kWebPollSeconds);
        return due;
    });
    int status = app->Run([&game, simulated](double dt) {
        if (simulated) simulated->Tick(dt);
        game.Frame(dt);
    });
    // The moment of leaving counts towards the props' restock countdowns.
    game.Scene().SendMessage("OfflineTimeManager", "OnApplicationQuit", "");
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App cli{"GlintPop: a star-clearing puzzle"};
    Options o;
    cli.add_option("--data-dir", o.dataDir, "data folder (default: $XDG_DATA_HOME/glintpop)");
    cli.add_option("--seed", o.seed, "random seed (default: a fresh one)");
    cli.add_option("--scale", o.scale, "window size as a share of 1080 x 1920 (default 0.5)")->check(CLI::Range(0.2, 2.0));
    cli.add_option("--font", o.font, "path of the CJK font (default: found by path or fontconfig)");
    cli.add_flag("--mute", o.mute, "no music or sounds");
    cli.add_flag("--headless", o.headless, "run without a window, reading driver commands");
    cli.add_option("--script", o.script, "headless: commands to run (default: standard input)");
    cli.add_option("--host-video", o.hostVideo, "headless: how the simulated host answers videos: suss, false, no ad, error, none")
        ->check([](const std::string& v) { return gp::IsValidHostVideo(v) ? std::string() : "unknown outcome " + v; });
    cli.add_flag("--test-mode", o.testMode, "developer switch: reward views grant without a video");
    cli.add_option("--time-service", o.timeService, "address of the date-and-time service, or local (default)");
    cli.add_option("--day-service", o.dayService, "address of the day-of-month service, or local (default)");
    cli.add_option("--config-host", o.configHost, "scheme and host of the configuration document (default: none)");
    cli.add_option("--art-gallery", o.artGallery, "write every sprite to this PNG file and exit");
    CLI11_PARSE(cli, argc, argv);

    spdlog::set_default_logger(spdlog::stderr_color_mt("glintpop"));
    spdlog::cfg::load_env_levels();  // SPDLOG_LEVEL=debug

    if (!o.artGallery.empty()) {
        tk::Scene scene;
        desktop::BuildArtGallery(scene);
        return desktop::Screenshotter({1080, 1920, o.font}).Save(scene, o.artGallery) ? 0 : 1;
    }
    if (o.headless) return RunHeadless(o);
    return RunWindow(o);
}
