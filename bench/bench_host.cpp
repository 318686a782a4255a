// One host call, over the simulated host in this process and over the JNI bridge: a Java
// method of the JVM's own (the bridge's cost alone) and the desktop's Java host, whose class
// forwards into the simulated host (there and back through JNI).
#include <benchmark/benchmark.h>

#include <filesystem>

#include <unistd.h>

#include "automation/ServiceSet.h"
#include "platform/core/Clock.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    fs::path path = fs::temp_directory_path() / ("glintpop-bench-host-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
};

// Calls `method` with `args` over a host of that kind. The simulated host records every call
// (for the driver's `calls`): the record is let go now and then.
void Calls(benchmark::State& state, gp::HostKind kind, const char* className, const char* method,
           std::vector<plat::HostArg> args) {
    Folder folder;
    auto services = gp::ServiceSet::ForDataDir(folder.path, 1, true, {}, kind);
    std::size_t n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(services.host->CallStatic(className, method, args));
        if (++n % 4096 == 0) services.Simulated()->TakeCalls();
    }
}

void BM_HostCall_Local_getCoins(benchmark::State& state) {
    Calls(state, gp::HostKind::Local, host::kHostClassName, "getCoins", {});
}
BENCHMARK(BM_HostCall_Local_getCoins);

void BM_HostCall_JavaHost_getCoins(benchmark::State& state) {
    Calls(state, gp::HostKind::Jni, host::kHostClassName, "getCoins", {});
}
BENCHMARK(BM_HostCall_JavaHost_getCoins);

void BM_HostCall_Local_Vibrate(benchmark::State& state) {
    Calls(state, gp::HostKind::Local, host::kHostClassName, "Vibrate", {std::string("50")});
}
BENCHMARK(BM_HostCall_Local_Vibrate);

void BM_HostCall_JavaHost_Vibrate(benchmark::State& state) {
    Calls(state, gp::HostKind::Jni, host::kHostClassName, "Vibrate", {std::string("50")});
}
BENCHMARK(BM_HostCall_JavaHost_Vibrate);

// A 4 KB text to Java and back into the simulated host.
void BM_HostCall_JavaHost_Text4K(benchmark::State& state) {
    Calls(state, gp::HostKind::Jni, host::kHostClassName, "customerEvent", {std::string(4096, 'x')});
}
BENCHMARK(BM_HostCall_JavaHost_Text4K);

// The bridge alone: String.valueOf(int), a text answer from the JVM itself.
void BM_HostCall_JniBridgeOnly(benchmark::State& state) {
    Calls(state, gp::HostKind::Jni, "java.lang.String", "valueOf", {12345});
}
BENCHMARK(BM_HostCall_JniBridgeOnly);

}  // namespace

BENCHMARK_MAIN();
