// The colours of a regular board for a level.
//
// One favoured colour per board, then one draw per star, row by row from the
// top, columns left to right. Every draw comes from the one shared random
// source the caller passes, in exactly the order below, so a seeded source
// gives the same board every time. Called by the board set-up (ResetGame).
#pragma once

#include <functional>

#include "board/rules/Grid.h"

namespace gp::rules {

// Uniform integer in [minInclusive, maxExclusive).
using RandomInt = std::function<int(int minInclusive, int maxExclusive)>;

// 3 colours up to level 4, 4 up to level 10, 5 from level 11.
int ColorCountForLevel(int level);

// The arguments StarColorSwitchLevel hands to StarColorP.
struct StarColorPArgs {
  int startrad = 0;
  int endrad = 0;
  int index = 0;
  bool operator==(const StarColorPArgs&) const = default;
};

// Levels 1-4: 1, 51, 15; 5-7: 1, 71, 25; 8-12: 1, 61, 15; any other: 1, 71, 20.
StarColorPArgs StarColorPArgsForLevel(int level);

// One star's colour: r from [startrad, endrad) is always drawn; above level 10
// the colour is uniform over all five and r goes unused (so levels 11 and 12
// draw r from the 8-12 row for nothing); otherwise r <= index gives colorNum,
// else a uniform colour from the level's first three (up to level 4) or four.
int StarColorP(int level, const StarColorPArgs& args, int colorNum, const RandomInt& random);

// StarColorP with the arguments of the level's row.
int StarColorSwitchLevel(int level, int colorNum, const RandomInt& random);

// A full board: the favoured colour from [0, ColorCountForLevel), then the
// hundred stars.
Grid DrawRegularBoard(int level, const RandomInt& random);

}  // namespace gp::rules
