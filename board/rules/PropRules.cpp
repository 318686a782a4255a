/*
 * Works out which stars and colours the props act on, without touching the caller's grid. The
 * bomb's cells follow from its colour, and the reset's pairs from ResetPairs go to ApplySwaps,
 * which returns a changed copy. The order of each returned list is part of the result. The only
 * outside input besides the arguments is the pick callback.
 */
#include "board/rules/PropRules.h"

#include <algorithm>
#include <array>

namespace gp::rules {

int BombColor(const Grid& grid) {
  std::array<int, kColorCount> count{};
  for (const auto& row : grid.cells) {
    for (int color : row) {
      // kEmpty is -1 and would index before the array, so only real colours are counted.
      if (color >= 0 && color < kColorCount) ++count[static_cast<std::size_t>(color)];
    }
  }
  // GREEN, YELLOW, BLUE, PURPLE, RED: a later colour wins only with strictly more stars.
  constexpr std::array<int, kColorCount> kTieOrder{1, 2, 3, 4, 0};
  int chosen = kTieOrder[0];
  for (int color : kTieOrder) {
    // With 4 RED and 4 GREEN, GREEN is chosen first and RED, examined last, doesn't beat it.
    if (count[static_cast<std::size_t>(color)] > count[static_cast<std::size_t>(chosen)]) chosen = color;
  }
  return count[static_cast<std::size_t>(chosen)] == 0 ? kEmpty : chosen;
}

std::vector<Cell> BombCells(const Grid& grid) {
  std::vector<Cell> cells;
  int color = BombColor(grid);
  if (color == kEmpty) return cells;
  for (int y = kRows - 1; y >= 0; --y) {
    for (int x = 0; x < kColumns; ++x) {
      if (grid.cells[y][x] == color) cells.push_back({x, y});
    }
  }
  return cells;
}

std::vector<Cell> SelectableCells(const Grid& grid, int fromColumn) {
  std::vector<Cell> cells;
  // The second pass, over the whole board, runs only when the first found nothing. A fromColumn of
  // 10 or more makes the first pass empty.
  for (int first : {std::clamp(fromColumn, 0, kColumns), 0}) {
    for (int y = 0; y < kRows; ++y) {
      for (int x = first; x < kColumns; ++x) {
        if (grid.cells[y][x] != kEmpty) cells.push_back({x, y});
      }
    }
    // A first pass from column 0 has already covered the board, so it isn't repeated.
    if (!cells.empty() || first == 0) break;
  }
  return cells;
}

int LastPickerColor(int level, bool allFive) {
  if (allFive) return 4;
  if (level <= 4) return 2;
  if (level <= 10) return 3;
  return 4;
}

std::vector<int> RecolorChoices(int own, int last) {
  std::vector<int> choices;
  if (own < 0 || own > last) return choices;
  for (int color = 0; color <= last && color < kColorCount; ++color) {
    if (color != own) choices.push_back(color);
  }
  return choices;
}

std::ostream& operator<<(std::ostream& out, const Swap& swap) { return out << swap.a << "<->" << swap.b; }

std::vector<Swap> ResetPairs(const Grid& grid, const std::function<int(int n)>& pick) {
  std::vector<Cell> pool;
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      if (grid.cells[y][x] != kEmpty) pool.push_back({x, y});
    }
  }
  std::vector<Swap> swaps;
  std::size_t next = 0;  // the pool's front; taken partners are erased behind it
  while (pool.size() - next > 1) {
    Cell a = pool[next++];
    int n = static_cast<int>(pool.size() - next);
    // The loop condition leaves at least one partner here, so n - 1 is never negative. Five stars
    // give picks with n = 4 and n = 2, and one star stays unpaired.
    int at = std::clamp(pick(n), 0, n - 1);
    auto partner = pool.begin() + static_cast<std::ptrdiff_t>(next) + at;
    swaps.push_back({a, *partner});
    pool.erase(partner);
  }
  return swaps;
}

// No cell occurs in two pairs of ResetPairs, so for its lists the order of the swaps doesn't
// matter.
Grid ApplySwaps(Grid grid, const std::vector<Swap>& swaps) {
  for (const Swap& s : swaps) std::swap(grid.At(s.a), grid.At(s.b));
  return grid;
}

}  // namespace gp::rules
