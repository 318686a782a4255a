// The board as plain data: 10 columns by 10 rows of star colours.
//
// Owns nothing but colours. cells[row][column] holds a colour 0..4 (RED, GREEN,
// YELLOW, BLUE, PURPLE) or kEmpty; row 0 is the top row and column 0 the left
// column, the same addressing as StarGameMainView::starsArr[row, column].
// The rule functions of this folder take and return Grids; the game view
// applies their results to its star objects.
#pragma once

#include <array>
#include <ostream>
#include <string>
#include <string_view>

namespace gp::rules {

inline constexpr int kColumns = 10;
inline constexpr int kRows = 10;
inline constexpr int kEmpty = -1;
inline constexpr int kColorCount = 5;  // colours 0..4; 5 (MAX) is never stored

// x is the column, y the row, as on the stars themselves (m_x, m_y).
struct Cell {
  int x = 0;
  int y = 0;
  bool operator==(const Cell&) const = default;
};

inline bool IsOnBoard(Cell c) { return c.x >= 0 && c.x < kColumns && c.y >= 0 && c.y < kRows; }

struct Grid {
  std::array<std::array<int, kColumns>, kRows> cells;

  Grid() {
    for (auto& row : cells) row.fill(kEmpty);
  }

  int At(Cell c) const { return cells[c.y][c.x]; }
  int& At(Cell c) { return cells[c.y][c.x]; }
  bool HasStar(Cell c) const { return IsOnBoard(c) && At(c) != kEmpty; }
  int StarCount() const;

  // Text form for tests and tools: ten lines of ten characters, R G Y B P for
  // colours 0..4 and '.' for an empty cell. Leading and trailing blank lines and
  // the indentation of each line are ignored, so raw string literals read well.
  // Anything else (wrong line count or width, unknown character) throws
  // std::invalid_argument: these boards are written by developers, not players.
  static Grid FromAscii(std::string_view text);

  // Like FromAscii, but with 1..10 lines that form the bottom rows; the rows
  // above them are empty. Handy for boards where only the bottom matters.
  static Grid FromBottomAscii(std::string_view text);

  // Ten lines, each ending in '\n'.
  std::string ToAscii() const;

  bool operator==(const Grid&) const = default;
};

char ColorToAscii(int color);  // '?' for a value outside kEmpty..4

std::ostream& operator<<(std::ostream& out, const Grid& grid);
std::ostream& operator<<(std::ostream& out, Cell cell);

}  // namespace gp::rules
