// SQLite preference store: durable writes per second (goal: 20,000/s and more) and the
// latency of a read, in a fresh temp folder per run.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <benchmark/benchmark.h>

#include "platform/io/SqlitePrefStore.h"

namespace {

class ScratchFolder {
public:
    ScratchFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("glintpop-bench-" + std::to_string(::getpid()) + "-" + std::to_string(next_++))) {
        std::filesystem::remove_all(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    static inline int next_ = 0;
    std::filesystem::path path_;
};

// Alternating keys, as the game writes a few counters over and over.
void BM_SetIntDurable(benchmark::State& state) {
    ScratchFolder folder;
    plat::SqlitePrefStore store(folder.path());
    const std::string keys[] = {"DeleteStar", "ZdStar", "ChangeColor", "ExchangeStar"};
    int i = 0;
    for (auto _ : state) {
        store.SetInt(keys[i & 3], i);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
// Real time: waiting on the disk (checkpoint syncs) is part of the cost.
BENCHMARK(BM_SetIntDurable)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SetTextDurable(benchmark::State& state) {
    ScratchFolder folder;
    plat::SqlitePrefStore store(folder.path());
    std::string board(2000, 'x');  // about the size of a saved board
    int i = 0;
    for (auto _ : state) {
        // A different text each time: SQLite skips rewriting a row whose bytes are unchanged.
        board[static_cast<size_t>(i) % board.size()] = static_cast<char>('a' + i % 26);
        store.SetText(i++ & 1 ? "StarColorDate" : "BoxStar", board);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SetTextDurable)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_GetIntExisting(benchmark::State& state) {
    ScratchFolder folder;
    plat::SqlitePrefStore store(folder.path());
    for (int k = 0; k < 200; ++k) {
        store.SetInt("key" + std::to_string(k), k);
    }
    store.SetInt("level", 17);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt("level", 0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetIntExisting)->Unit(benchmark::kNanosecond);

void BM_GetIntMissing(benchmark::State& state) {
    ScratchFolder folder;
    plat::SqlitePrefStore store(folder.path());
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.GetInt("absent", 0));
    }
}
BENCHMARK(BM_GetIntMissing)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
