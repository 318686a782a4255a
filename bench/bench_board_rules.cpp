// Board rules on full boards: the group search of a tap, the settle step and
// the hint's largest-group scan, which runs over every star of the board.
#include <random>

#include <benchmark/benchmark.h>

#include "board/rules/ColorDraw.h"
#include "board/rules/GroupSearch.h"
#include "board/rules/Settle.h"

namespace {

using namespace gp::rules;

// The engine is seeded afresh on each call, so a level gives the same board every time with the
// same standard library. The upper bound handed to the lambda is exclusive while the
// distribution's is inclusive, hence hi - 1: 0 and 5 draw from 0 to 4.
Grid SeededBoard(int level) {
  std::mt19937 engine(20240607u);
  return DrawRegularBoard(level, [&engine](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi - 1)(engine);
  });
}

Grid OneColourBoard() {
  Grid grid;
  for (auto& row : grid.cells) row.fill(0);
  return grid;
}

// With a single colour the group is the whole board, the largest a search can return, whichever
// cell it starts from.
void BM_FindGroupWholeBoard(benchmark::State& state) {
  const Grid grid = OneColourBoard();
  for (auto _ : state) {
    auto group = FindGroup(grid, 4, 5);
    benchmark::DoNotOptimize(group.data());
  }
}
BENCHMARK(BM_FindGroupWholeBoard);

void BM_FindGroupRegularBoard(benchmark::State& state) {
  const Grid grid = SeededBoard(3);
  for (auto _ : state) {
    for (int y = 0; y < kRows; ++y) {
      for (int x = 0; x < kColumns; ++x) {
        auto group = FindGroup(grid, x, y);
        benchmark::DoNotOptimize(group.data());
      }
    }
  }
  // Counts one item per cell searched, so the reported rate is searches per second and not board
  // passes.
  state.SetItemsProcessed(state.iterations() * kRows * kColumns);
}
BENCHMARK(BM_FindGroupRegularBoard);

void BM_GravityAndCloseColumns(benchmark::State& state) {
  // A removal that leaves holes in every column and empties two whole columns.
  Grid holed = SeededBoard(8);
  // In row 0 this empties x = 0, 2, 3 and 6: columns 2 and 6 in full, the others by the diagonal
  // pattern.
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      if (x == 2 || x == 6 || (x + y) % 3 == 0) holed.cells[y][x] = kEmpty;
    }
  }
  for (auto _ : state) {
    // Each pass needs a new copy, because a board that has settled leaves nothing to move. The
    // time of the copy is part of the result.
    Grid grid = holed;
    int emptyLine = 0;
    auto falls = Gravity(grid);
    auto shifts = CloseColumns(grid, emptyLine);
    benchmark::DoNotOptimize(falls.data());
    benchmark::DoNotOptimize(shifts.data());
    benchmark::DoNotOptimize(emptyLine);
  }
}
BENCHMARK(BM_GravityAndCloseColumns);

void BM_LargestGroup(benchmark::State& state) {
  const Grid grid = SeededBoard(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto group = LargestGroup(grid);
    benchmark::DoNotOptimize(group.data());
  }
}
// The arguments are levels, read back through state.range(0).
BENCHMARK(BM_LargestGroup)->Arg(3)->Arg(11);

void BM_IsBoardOver(benchmark::State& state) {
  Grid checker;
  for (int y = 0; y < kRows; ++y) {
    // Neighbours along a row or column always differ, so no matching pair can end the scan early.
    for (int x = 0; x < kColumns; ++x) checker.cells[y][x] = (x + y) % 2;
  }
  for (auto _ : state) benchmark::DoNotOptimize(IsBoardOver(checker));
}
BENCHMARK(BM_IsBoardOver);

}  // namespace

BENCHMARK_MAIN();
