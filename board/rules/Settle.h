// Settling a board after a removal: gravity, then closing empty columns.
//
// Both steps update the grid and report every star move in the order the rule
// makes it. Each move takes the star that stands at `from` at that moment to
// `to`, which is empty at that moment, so replaying the moves in order on the
// star objects (look up the star at `from`, put it at `to`) reproduces the new
// grid. A star that shifts left in several closings gets one move per closing;
// the view may retarget its slide each time. Called by the settle step of the
// game view (UpAndDownCheck, LeftAndRightCheck) and by the props.
#pragma once

#include <vector>

#include "board/rules/Grid.h"

namespace gp::rules {

struct Move {
  Cell from;
  Cell to;
  bool operator==(const Move&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Move& move);

// Columns 0..9, rows from the bottom up: a star whose lower neighbour cell is
// empty falls onto the first star below it, or onto row 9. Each column ends
// packed at the bottom in its former order.
std::vector<Move> Gravity(Grid& grid);

// For columns i from 0 while i < 10 - emptyLine: when column i holds no star,
// every column to its right moves one column to the left, emptyLine grows by 1
// and column i is examined again. Within one closing the moves go column by
// column from i + 1, rows from the top. Afterwards the last emptyLine columns
// are empty.
std::vector<Move> CloseColumns(Grid& grid, int& emptyLine);

// The board as it stands once gravity and column closing have run; used to
// save the settled board while the removal is still being animated.
Grid Settle(Grid grid, int emptyLine);

}  // namespace gp::rules
