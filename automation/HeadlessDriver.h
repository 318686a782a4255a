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
    std::string host = "local";      // local, or jni: the same host behind the Java host class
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

// Why `dir` cannot be the data folder (it is a file, or cannot be made), or nothing when it
// can. A folder that exists but is read-only is usable: the game shows what it holds.
std::optional<std::string> DataDirProblem(const std::filesystem::path& dir);

// The whole headless run of a front end: checks the data folder, reads the commands from
// `script` (standard input when empty) and runs them. A problem with either is printed as
// {"error":…} naming it, with status 2.
int RunHeadlessFrom(const DriverOptions& options, const std::string& script, std::istream& standardInput,
                    std::ostream& out, ScreenshotFn screenshot = nullptr);

// Checks of the command-line options both front ends share: a seed of digits only.
std::string CheckSeed(const std::string& text);

}  // namespace gp
