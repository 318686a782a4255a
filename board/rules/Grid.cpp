/*
 * Converts boards between their text picture and the grid of colour numbers, and prints grids and
 * cells to streams. Both parsers cut the text into trimmed lines, check the line count themselves
 * and then share FromLines, which checks widths and characters. A failed check throws, so a
 * half-filled grid never gets out. Writing uses the same letter table as reading, so the text of a
 * grid with valid colours reads back as an equal grid.
 */
#include "board/rules/Grid.h"

#include <stdexcept>
#include <vector>

#include <fmt/format.h>

namespace gp::rules {
namespace {

// A letter's position is its colour number in both directions: 'Y' is 2.
constexpr std::string_view kLetters = "RGYBP";

std::string_view Trim(std::string_view s) {
  constexpr std::string_view kBlank = " \t\r";
  const auto first = s.find_first_not_of(kBlank);
  if (first == std::string_view::npos) return {};
  const auto last = s.find_last_not_of(kBlank);
  return s.substr(first, last - first + 1);
}

// Non-blank content lines, with blank lines at either end dropped.
std::vector<std::string_view> AsciiLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // The <= lets the text after a final '\n' count as one more, empty line; start then becomes size
  // + 1 and the loop ends.
  while (start <= text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(Trim(text.substr(start, end - start)));
    start = end + 1;
  }
  while (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

int ColorFromAscii(char c, int lineIndex) {
  if (c == '.') return kEmpty;
  const auto pos = kLetters.find(c);
  if (pos == std::string_view::npos) {
    throw std::invalid_argument(fmt::format("ascii board line {}: unknown cell '{}'", lineIndex, c));
  }
  return static_cast<int>(pos);
}

Grid FromLines(const std::vector<std::string_view>& lines) {
  Grid grid;
  // Aligns the lines with the bottom row: three lines give 7 and fill rows 7 to 9, ten give 0.
  // More than kRows lines would make it negative, so both callers check the count first.
  const int firstRow = kRows - static_cast<int>(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const auto line = lines[i];
    // A blank line between two rows is still in the list and fails here with 0 cells.
    if (line.size() != kColumns) {
      throw std::invalid_argument(
          fmt::format("ascii board line {}: {} cells, need {}", i, line.size(), kColumns));
    }
    for (int x = 0; x < kColumns; ++x) {
      grid.cells[firstRow + static_cast<int>(i)][x] = ColorFromAscii(line[x], static_cast<int>(i));
    }
  }
  return grid;
}

}  // namespace

int Grid::StarCount() const {
  int count = 0;
  for (const auto& row : cells) {
    for (int c : row) count += c != kEmpty;
  }
  return count;
}

Grid Grid::FromAscii(std::string_view text) {
  const auto lines = AsciiLines(text);
  if (lines.size() != kRows) {
    throw std::invalid_argument(fmt::format("ascii board: {} lines, need {}", lines.size(), kRows));
  }
  return FromLines(lines);
}

Grid Grid::FromBottomAscii(std::string_view text) {
  const auto lines = AsciiLines(text);
  if (lines.empty() || lines.size() > kRows) {
    throw std::invalid_argument(fmt::format("ascii board: {} lines, need 1 to {}", lines.size(), kRows));
  }
  return FromLines(lines);
}

std::string Grid::ToAscii() const {
  std::string out;
  out.reserve(kRows * (kColumns + 1));
  for (const auto& row : cells) {
    for (int c : row) out += ColorToAscii(c);
    out += '\n';
  }
  return out;
}

char ColorToAscii(int color) {
  if (color == kEmpty) return '.';
  if (color >= 0 && color < kColorCount) return kLetters[color];
  return '?';
}

std::ostream& operator<<(std::ostream& out, const Grid& grid) { return out << '\n' << grid.ToAscii(); }

std::ostream& operator<<(std::ostream& out, Cell cell) { return out << '(' << cell.x << ',' << cell.y << ')'; }

}  // namespace gp::rules
