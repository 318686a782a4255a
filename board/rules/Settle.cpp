/*
 * Drops stars down their columns and then shifts columns left over empty ones, recording each
 * step. Both steps change the grid through MoveStar, so the grid and the move list can't drift
 * apart. Gravity has to run first when both are used, as Settle does.
 */
#include "board/rules/Settle.h"

#include <algorithm>

namespace gp::rules {
namespace {

bool IsColumnEmpty(const Grid& grid, int x) {
  for (int y = 0; y < kRows; ++y) {
    if (grid.cells[y][x] != kEmpty) return false;
  }
  return true;
}

void MoveStar(Grid& grid, Cell from, Cell to, std::vector<Move>& moves) {
  grid.At(to) = grid.At(from);
  grid.At(from) = kEmpty;
  moves.push_back({from, to});
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Move& move) { return out << move.from << "->" << move.to; }

std::vector<Move> Gravity(Grid& grid) {
  std::vector<Move> moves;
  for (int x = 0; x < kColumns; ++x) {
    // Working upwards, everything below y is already packed: stars in rows 3 and 7 land in rows 8
    // and 9, the lower one first.
    for (int y = kRows - 2; y >= 0; --y) {  // row 9 has nowhere to fall
      if (grid.cells[y][x] == kEmpty || grid.cells[y + 1][x] != kEmpty) continue;
      int landing = y + 1;
      while (landing + 1 < kRows && grid.cells[landing + 1][x] == kEmpty) ++landing;
      MoveStar(grid, {x, y}, {x, landing}, moves);
    }
  }
  return moves;
}

std::vector<Move> CloseColumns(Grid& grid, int& emptyLine) {
  std::vector<Move> moves;
  // The bound shrinks as columns close; min() only keeps a bad emptyLine from
  // walking off the board.
  for (int i = 0; i < std::min(kColumns, kColumns - emptyLine);) {
    if (!IsColumnEmpty(grid, i)) {
      ++i;
      continue;
    }
    for (int x = i + 1; x < kColumns; ++x) {
      for (int y = 0; y < kRows; ++y) {
        if (grid.cells[y][x] != kEmpty) MoveStar(grid, {x, y}, {x - 1, y}, moves);
      }
    }
    // i stays put because the column just shifted in may be empty too. With columns 3 and 4 empty
    // and emptyLine 0, column 3 closes twice and emptyLine ends at 2. The growing count also ends
    // the loop once only empty columns remain.
    ++emptyLine;
  }
  return moves;
}

// Grid and count are copies, so the caller's board and its emptyLine stay as they were.
Grid Settle(Grid grid, int emptyLine) {
  Gravity(grid);
  CloseColumns(grid, emptyLine);
  return grid;
}

}  // namespace gp::rules
