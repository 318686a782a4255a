/*
 * Builds the service sets a game runs on. Both factories start from Common, which fills the parts
 * that do not depend on where data is kept, and then add preferences, web client, files, clock and
 * host. In ForDataDir the order matters: the folder comes before the preferences stored in it, and
 * the clock before the host that reads it. View then hands the finished set to the game.
 */
#include "automation/ServiceSet.h"

#include "platform/core/FakeWebClient.h"
#include "platform/core/MemoryPrefStore.h"
#include "platform/io/CurlWebClient.h"
#include "platform/io/SqlitePrefStore.h"
#include "platform/jni/JniHostBridge.h"

namespace gp {

namespace {
// Leaves prefs, web, files, clock and host null; the caller must fill them before View is used.
ServiceSet Common(std::uint64_t seed) {
    ServiceSet s;
    s.resources = std::make_unique<plat::ResourceStore>(plat::ResourceStore::WithBuiltInTexts());
    s.random = std::make_unique<plat::Random>(seed);
    // A generator of its own, so that draws from decor do not shift the sequence of random. Both
    // still follow from the one seed.
    s.decor = std::make_unique<plat::Random>(seed ^ 0xdec0'7a7e'5eedull);
    s.sound = std::make_unique<plat::SilentSoundPlayer>();
    s.browser = std::make_unique<plat::RecordingBrowser>();
    return s;
}
}  // namespace

ServiceSet ServiceSet::InMemory(std::uint64_t seed, std::filesystem::path dataDir) {
    ServiceSet s = Common(seed);
    s.prefs = std::make_unique<plat::MemoryPrefStore>();
    s.web = std::make_unique<plat::FakeWebClient>();
    s.files = std::make_unique<plat::FileStore>(std::move(dataDir));
    s.clock = std::make_unique<plat::ManualClock>();
    s.host = std::make_unique<plat::RecordingHostBridge>();
    return s;
}

std::optional<HostKind> ParseHostKind(const std::string& name) {
    if (name == "local") return HostKind::Local;
    if (name == "jni") return HostKind::Jni;
    return std::nullopt;
}

ServiceSet ServiceSet::ForDataDir(const std::filesystem::path& dataDir, std::uint64_t seed, bool manualClock,
                                  host::HostOptions hostOptions, HostKind hostKind) {
    ServiceSet s = Common(seed);
    s.files = std::make_unique<plat::FileStore>(dataDir);
    // Before the preference store, which is given this folder.
    s.files->EnsureDir();
    s.prefs = std::make_unique<plat::SqlitePrefStore>(s.files->Dir());
    s.web = std::make_unique<plat::CurlWebClient>();
    if (manualClock) {
        // Game time drives the clock, starting from now, so runs are repeatable frame by frame.
        plat::SystemClock system;
        s.clock = std::make_unique<plat::ManualClock>(system.Local(), system.UtcOffset());
    } else {
        s.clock = std::make_unique<plat::SystemClock>();
    }
    // The host reads the same clock for its days; it lives as long as the set.
    if (hostKind == HostKind::Jni) {
        // The JVM first: the bridge reaches the host class through it.
        std::string error;
        // The clock is passed by reference. Returning the set moves the pointer and not the clock
        // itself, so the reference stays good.
        s.javaHost = host::JavaHost::Start(s.files->Dir(), *s.clock, std::move(hostOptions), error);
        if (!s.javaHost) throw HostStartError("the Java host did not start: " + error);
        s.host = std::make_unique<plat::jni::JniHostBridge>();
    } else {
        s.host = std::make_unique<host::SimulatedHost>(s.files->Dir(), *s.clock, std::move(hostOptions));
    }
    return s;
}

// Dereferences every service, so none may be null. A front end that swaps one must do so before it
// takes the view.
Services ServiceSet::View() {
    return Services{*prefs, *web, *files, *resources, *random, *decor, *clock, *sound, *browser, *host};
}

}  // namespace gp
