// The desktop's Java host: the host class "com.brindlecove.pipfield.api.VessiqRequest" in an
// embedded JVM, from the jar the build makes (glintpop-host.jar). The game reaches it
// through the JNI bridge exactly as it would reach a phone's host application.
//
// One source of behaviour: the class's static methods forward into the simulated host
// (SimulatedHost) through a native method, and the simulated host's answers go back out to
// Java and are sent into the game by the host's own answer thread through
// GameMessages.sendMessage. So the game's queue receives them from another thread; the
// Tick that makes them due waits until that thread has sent them, so a frame sees the
// same answers over either host.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "host/SimulatedHost.h"

namespace host {

class JavaHost {
public:
    // Starts (or reuses) the JVM with the host jar and puts a simulated host on the data
    // folder behind the class. Null, with `error` set, when the JVM or the jar is missing.
    static std::unique_ptr<JavaHost> Start(const std::filesystem::path& dataDir, const plat::Clock& clock,
                                           HostOptions options, std::string& error);
    ~JavaHost();
    JavaHost(const JavaHost&) = delete;
    JavaHost& operator=(const JavaHost&) = delete;

    SimulatedHost& Simulated() { return simulated_; }
    // False when the jar brings a host class of its own (a real host's, with its SDKs
    // stubbed for the desktop): it answers by itself, from its own threads, in wall-clock
    // time, and the simulated host stays idle.
    bool Forwards() const { return forwards_; }

    // $GLINTPOP_HOST_JAR (jars joined by ":"), else the jar installed beside the program,
    // else the build's.
    static std::vector<std::filesystem::path> DefaultClassPath();

private:
    JavaHost(const std::filesystem::path& dataDir, const plat::Clock& clock, HostOptions options);
    bool Link(std::string& error);
    void SendOn(std::vector<plat::HostMessage> batch);

    struct Java;  // the link class and its methods, kept out of this header
    SimulatedHost simulated_;
    std::unique_ptr<Java> java_;
    bool forwards_ = false;
};

}  // namespace host
