// The headless driver: runs a game without a window, reading one command per line and
// printing one line of JSON for each output command. Tests, replays, benchmarks and bots
// use it. An invalid command prints {"error":"…"} and ends the run with status 2.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "bridge/Picture.h"

namespace tk {
class Scene;
}

namespace gp {

struct DriverOptions {
    std::optional<std::filesystem::path> dataDir;  // default: a fresh temporary folder
    std::uint64_t seed = 1;
    std::string hostVideo = "suss";  // suss, false, no ad, error, none
    bool testMode = false;
    // Where the game finds its time services and configuration document (GameOptions).
    std::string timeServiceUrl = "local";
    std::string dayServiceUrl = "local";
    std::string configHost;
    // Decodes pictures from outside; a front end that can supplies it.
    PictureDecoder decodeImage;
};

// Renders the scene to a PNG file; supplied by a front end that can draw.
using ScreenshotFn = std::function<bool(tk::Scene& scene, const std::string& file)>;

// Runs the commands of `in`; returns the process exit status (0, or 2 after an error).
int RunHeadless(const DriverOptions& options, std::istream& in, std::ostream& out, ScreenshotFn screenshot = nullptr);

bool IsValidHostVideo(const std::string& outcome);

}  // namespace gp
