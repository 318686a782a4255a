// Owns one set of services for a Game and wires them together: in memory for tests, or on a
// data folder (SQLite preferences, libcurl web requests, the simulated host with its own
// state in the folder) for the headless driver and the desktop. Sound and browser are the
// recording kinds unless a front end swaps them; in memory the host is the recording kind.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/Game.h"
#include "host/SimulatedHost.h"
#include "host/jvm/JavaHost.h"
#include "platform/core/Browser.h"
#include "platform/core/Clock.h"
#include "platform/core/FileStore.h"
#include "platform/core/PrefStore.h"
#include "platform/core/Random.h"
#include "platform/core/RecordingHostBridge.h"
#include "platform/core/ResourceStore.h"
#include "platform/core/SilentSoundPlayer.h"
#include "platform/core/SoundPlayer.h"
#include "platform/core/WebClient.h"

namespace gp {

// Which host answers the game: the simulated host in this process ("local"), or the same
// behind the Java host class in an embedded JVM, through the JNI bridge ("jni").
enum class HostKind { Local, Jni };
std::optional<HostKind> ParseHostKind(const std::string& name);

// The Java host could not start (no JVM, no jar); what() says why.
struct HostStartError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ServiceSet {
    std::unique_ptr<plat::PrefStore> prefs;
    std::unique_ptr<plat::WebClient> web;
    std::unique_ptr<plat::FileStore> files;
    std::unique_ptr<plat::ResourceStore> resources;
    std::unique_ptr<plat::Random> random;
    std::unique_ptr<plat::Random> decor;
    std::unique_ptr<plat::Clock> clock;
    std::unique_ptr<plat::SoundPlayer> sound;
    std::unique_ptr<plat::Browser> browser;
    std::unique_ptr<plat::HostBridge> host;
    // With the Java host: the JVM's class in front of the simulated host; `host` is then the
    // JNI bridge. Made after `host`'s bridge and let go before it.
    std::unique_ptr<host::JavaHost> javaHost;

    // Preferences in memory, a scripted web client, a manual clock, a temporary-free file
    // store rooted at `dataDir` (never written unless a test does).
    static ServiceSet InMemory(std::uint64_t seed = 1, std::filesystem::path dataDir = "/nonexistent/glintpop-test");
    // The stores of a data folder; the clock is the real one unless `manualClock`.
    // With HostKind::Jni, throws HostStartError when the Java host cannot start.
    static ServiceSet ForDataDir(const std::filesystem::path& dataDir, std::uint64_t seed, bool manualClock,
                                 host::HostOptions hostOptions = {}, HostKind hostKind = HostKind::Local);

    Services View();

    // The concrete kinds, for tests and the driver (null when another kind was swapped in).
    plat::SilentSoundPlayer* SilentSound() const { return dynamic_cast<plat::SilentSoundPlayer*>(sound.get()); }
    plat::RecordingHostBridge* RecordingHost() const { return dynamic_cast<plat::RecordingHostBridge*>(host.get()); }
    // The simulated host, in this process or behind the Java host.
    host::SimulatedHost* Simulated() const {
        return javaHost ? &javaHost->Simulated() : dynamic_cast<host::SimulatedHost*>(host.get());
    }
    plat::ManualClock* Manual() const { return dynamic_cast<plat::ManualClock*>(clock.get()); }
};

}  // namespace gp
