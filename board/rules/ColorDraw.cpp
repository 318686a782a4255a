/*
 * Fills a regular board cell by cell from the caller's random source, favouring one colour drawn
 * once per board up to level 10.
 */
#include "board/rules/ColorDraw.h"

namespace gp::rules {

int ColorCountForLevel(int level) {
  if (level <= 4) return 3;
  if (level <= 10) return 4;
  return 5;
}

StarColorPArgs StarColorPArgsForLevel(int level) {
  if (level >= 1 && level <= 4) return {1, 51, 15};
  if (level >= 5 && level <= 7) return {1, 71, 25};
  if (level >= 8 && level <= 12) return {1, 61, 15};
  return {1, 71, 20};
}

int StarColorP(int level, const StarColorPArgs& args, int colorNum, const RandomInt& random) {
  const int r = random(args.startrad, args.endrad);
  // Past level 10 r and colorNum go unused, yet r is still drawn, so moving this test up would
  // shift a seeded sequence.
  if (level > 10) return random(0, kColorCount);
  if (r <= args.index) return colorNum;
  // This redraw can also land on colorNum, adding to its share.
  return random(0, level <= 4 ? 3 : 4);
}

int StarColorSwitchLevel(int level, int colorNum, const RandomInt& random) {
  return StarColorP(level, StarColorPArgsForLevel(level), colorNum, random);
}

Grid DrawRegularBoard(int level, const RandomInt& random) {
  Grid grid;
  const int colorNum = random(0, ColorCountForLevel(level));
  for (auto& row : grid.cells) {
    for (int& cell : row) cell = StarColorSwitchLevel(level, colorNum, random);
  }
  return grid;
}

}  // namespace gp::rules
