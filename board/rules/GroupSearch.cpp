#include "board/rules/GroupSearch.h"

#include <array>
#include <utility>

namespace gp::rules {
namespace {

// Neighbour order of the search queue: left, up, right, down.
constexpr std::array<Cell, 4> kNeighbourSteps{{{-1, 0}, {0, -1}, {1, 0}, {0, 1}}};

}  // namespace

std::vector<Cell> FindGroup(const Grid& grid, int x, int y) {
  const Cell start{x, y};
  if (!grid.HasStar(start)) return {};
  const int color = grid.At(start);

  // A star is queued at most once: "seen" covers both the checked stars and the
  // ones still waiting. Stars of another colour are queued too (and checked
  // when they leave the queue) but never expand; they cannot change the order
  // in which same-coloured stars leave the queue.
  std::array<std::array<bool, kColumns>, kRows> seen{};
  std::array<Cell, kColumns * kRows> queue{};
  int head = 0;
  int tail = 0;
  std::vector<Cell> group{start};
  seen[y][x] = true;

  auto queueNeighbours = [&](Cell c) {
    for (const Cell step : kNeighbourSteps) {
      const Cell n{c.x + step.x, c.y + step.y};
      if (grid.HasStar(n) && !seen[n.y][n.x]) {
        seen[n.y][n.x] = true;
        queue[tail++] = n;
      }
    }
  };

  queueNeighbours(start);
  while (head < tail) {
    const Cell c = queue[head++];
    if (grid.At(c) != color) continue;
    group.push_back(c);
    queueNeighbours(c);
  }
  return group;
}

bool IsBoardOver(const Grid& grid) {
  // Any group of two or more contains an adjacent same-coloured pair, so
  // checking pairs answers the same as searching every star's group.
  for (int y = 0; y < kRows; ++y) {
    for (int x = 0; x < kColumns; ++x) {
      const int c = grid.cells[y][x];
      if (c == kEmpty) continue;
      if (x + 1 < kColumns && grid.cells[y][x + 1] == c) return false;
      if (y + 1 < kRows && grid.cells[y + 1][x] == c) return false;
    }
  }
  return true;
}

std::vector<Cell> LargestGroup(const Grid& grid, ScanOrder order) {
  std::vector<Cell> best;
  // Cells of a group already searched give the same size again and so can
  // never replace it; skipping them keeps the first-met tie-break intact.
  std::array<std::array<bool, kColumns>, kRows> searched{};
  auto visit = [&](int x, int y) {
    if (searched[y][x] || grid.cells[y][x] == kEmpty) return;
    auto group = FindGroup(grid, x, y);
    for (const Cell c : group) searched[c.y][c.x] = true;
    if (group.size() > best.size()) best = std::move(group);
  };
  if (order == ScanOrder::RowByRow) {
    for (int y = 0; y < kRows; ++y) {
      for (int x = 0; x < kColumns; ++x) visit(x, y);
    }
  } else {
    for (int x = 0; x < kColumns; ++x) {
      for (int y = 0; y < kRows; ++y) visit(x, y);
    }
  }
  if (best.size() < 2) best.clear();
  return best;
}

}  // namespace gp::rules
