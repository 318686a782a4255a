// The props' rules and the end-of-board bonus over a Grid: the stars the bomb takes and in
// what order, the stars the hammer and the colour change may select, the colours the colour
// change offers, the reset's pairs. The prop views only animate what these return, as the
// settle step replays the moves of Settle.h.
#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "board/rules/Grid.h"

namespace gp::rules {

// The bomb's colour: the one with the most stars; equal counts go to the first of GREEN,
// YELLOW, BLUE, PURPLE, RED. kEmpty on an empty board.
int BombColor(const Grid& grid);

// The stars the bomb removes, in the order they vanish: every star of BombColor, bottom row
// first, left to right within a row. Empty on an empty board.
std::vector<Cell> BombCells(const Grid& grid);

// The stars an arming prop draws its first selection from: rows from the top, columns left
// to right, from column `fromColumn` on; when those hold no star, every star on the board.
std::vector<Cell> SelectableCells(const Grid& grid, int fromColumn);

// The highest colour the colour change offers: PURPLE (all five) on a special board or
// before the first regular one (`allFive`), else YELLOW up to level 4, BLUE up to level 10
// and PURPLE after.
int LastPickerColor(int level, bool allFive);

// The colours offered to recolour a star of colour `own`: every colour 0..last but its own,
// in ascending order. Empty when `own` is outside 0..last: the picker is then left as it is.
std::vector<int> RecolorChoices(int own, int last);

// Two stars that change places.
struct Swap {
  Cell a;
  Cell b;
  bool operator==(const Swap&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Swap& swap);

// The reset's pairs. The pool holds every star, rows from the top and columns left to right
// in each; while two or more remain, the first leaves the pool and is paired with the one at
// index pick(n) among the n left, which leaves too. An odd star out keeps its cell. `pick` is
// asked once a pair, in pair order (the game's random stream); an index outside [0, n) is
// held within it.
std::vector<Swap> ResetPairs(const Grid& grid, const std::function<int(int n)>& pick);

// The grid once every pair has changed places.
Grid ApplySwaps(Grid grid, const std::vector<Swap>& swaps);

// The bonus at the end of a board with `left` stars left: 2000 less 100 a star on a regular
// board, 2000 on a special one, nothing from 20 stars on.
constexpr int EndBonus(int left, bool special) {
  if (left >= 20) return 0;
  if (special) return 2000;
  return left * 100 >= 2000 ? 0 : 2000 - 100 * left;
}

}  // namespace gp::rules
