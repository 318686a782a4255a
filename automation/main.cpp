// glintpop-headless: the headless driver on its own, without the desktop front end (no
// screenshots). The desktop program offers the same with `glintpop --headless`.
#include <iostream>

#include <CLI/CLI.hpp>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include "automation/HeadlessDriver.h"
#include "automation/HostCheck.h"
#include "automation/ServiceSet.h"

// Parses the command line straight into DriverOptions, then either checks the host or runs the
// commands, and returns the status of whichever ran. A run of commands reads standard input unless
// a script is named.
int main(int argc, char** argv) {
    CLI::App app{"GlintPop headless driver"};
    gp::DriverOptions options;
    std::string dataDir, script;
    app.add_option("--data-dir", dataDir, "data folder (default: a fresh temporary one)");
    // A check returns an empty string to accept a value and a message to refuse it. It sees the
    // text as typed, before it is converted to a number.
    app.add_option("--seed", options.seed, "random seed")->check(gp::CheckSeed);
    app.add_option("--host-video", options.hostVideo, "video outcome: suss, false, no ad, error, none")
        ->check([](const std::string& v) { return gp::IsValidHostVideo(v) ? std::string() : "unknown outcome " + v; });
    app.add_option("--host", options.host, "the host: local (the simulated host, default) or jni (the same behind a Java host class)")
        ->check(CLI::IsMember({"local", "jni"}));
    app.add_option("--script", script, "commands to run (default: standard input)");
    app.add_flag("--test-mode", options.testMode, "reward views grant at once");
    app.add_option("--time-service", options.timeServiceUrl, "address of the date-and-time service, or local");
    app.add_option("--day-service", options.dayServiceUrl, "address of the day-of-month service, or local");
    app.add_option("--config-host", options.configHost, "scheme and host of the configuration document");
    // The check takes nothing but --host from the other options: it uses a temporary folder and a
    // seed of its own.
    bool checkHost = false;
    app.add_flag("--check-host", checkHost, "call every host method against the host and print what it answered");
    bool headless = true;
    app.add_flag("--headless", headless, "accepted for symmetry with glintpop");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version end well; every other mistake on the command line is status 2.
        return app.exit(e) == 0 ? 0 : 2;
    }

    // The log goes to standard error, since standard output carries the JSON lines or the check's
    // table.
    spdlog::set_default_logger(spdlog::stderr_color_mt("glintpop"));
    // The dereference relies on the IsMember list above: a name added there must also be known to
    // ParseHostKind.
    if (checkHost) return gp::RunHostCheck(*gp::ParseHostKind(options.host), std::cout);
    // Left unset when no folder is given, which is how the driver knows to make a temporary one.
    if (!dataDir.empty()) options.dataDir = dataDir;
    return gp::RunHeadlessFrom(options, script, std::cin, std::cout);
}
