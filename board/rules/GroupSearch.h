// Group search over a Grid: the group of a tapped star, whether any group is
// left, and the largest group (the hint, and the box star of LoadBox).
//
// A group is the set of same-coloured stars connected through left, up, right
// and down neighbours. The order of a group matters: its stars vanish one
// after another in that order and each earns the points of its place, so the
// order is part of the rules, not an implementation detail.
#pragma once

#include <vector>

#include "board/rules/Grid.h"

namespace gp::rules {

// The group of the star at column x, row y, breadth-first: the tapped star
// first, then the others in the order they leave the search queue, where each
// star queues its neighbours left, up, right, down. Empty or off-board cell:
// an empty result. A lone star gives a group of one.
std::vector<Cell> FindGroup(const Grid& grid, int x, int y);

// True when no two orthogonally adjacent stars share a colour, that is when
// no group of two or more is left. An empty board is over.
bool IsBoardOver(const Grid& grid);

enum class ScanOrder {
  RowByRow,        // rows from the top, columns left to right in each: the hint
  ColumnByColumn,  // columns from the left, rows top to bottom in each: LoadBox
};

// The largest group, searched from every star in scan order; a later group
// replaces the current one only when strictly larger, so among equal sizes the
// group met first wins. The result is that group as FindGroup returns it from
// its first star in scan order. Fewer than two stars: an empty result.
std::vector<Cell> LargestGroup(const Grid& grid, ScanOrder order = ScanOrder::RowByRow);

}  // namespace gp::rules
