/*
 * Turns a preset board's text into a Grid, or into a reason why it can't be used. The text is
 * split into lines, each line is stripped of blanks and split at commas, and each of the first ten
 * tokens must be a whole number in the colour range. The first problem ends the parse through
 * Refuse, so a result holds either a full grid or an error, never both.
 */
#include "board/rules/PresetBoard.h"

#include <charconv>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace gp::rules {
namespace {

// Splits at "\r", "\n" or "\r\n" (one break each), reading at most maxLines.
std::vector<std::string_view> SplitLines(std::string_view text, std::size_t maxLines) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (lines.size() < maxLines && start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
    // At "\r\n" start already points at the '\n', so one more step makes the pair a single break.
    // Without it every second line would be empty.
    if (end < text.size() && text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }

std::string WithoutWhitespace(std::string_view line) {
  std::string out;
  out.reserve(line.size());
  for (char c : line) {
    if (!IsBlank(c)) out += c;
  }
  return out;
}

std::vector<std::string_view> SplitCommas(std::string_view line) {
  std::vector<std::string_view> parts;
  // An empty line has no numbers; without this it would count as one empty token.
  if (line.empty()) return parts;
  std::size_t start = 0;
  while (true) {
    const auto comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      parts.push_back(line.substr(start));
      return parts;
    }
    parts.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
}

PresetBoardResult Refuse(std::string reason) { return {std::nullopt, std::move(reason)}; }

}  // namespace

PresetBoardResult ParsePresetBoard(std::string_view text) {
  const auto lines = SplitLines(text, kRows);
  if (lines.size() < kRows) {
    return Refuse(fmt::format("preset board has {} lines, needs {}", lines.size(), kRows));
  }
  Grid grid;
  for (int y = 0; y < kRows; ++y) {
    // The tokens are views into this string, so it has to outlive their use below.
    const std::string line = WithoutWhitespace(lines[y]);
    const auto numbers = SplitCommas(line);
    if (numbers.size() < kColumns) {
      return Refuse(fmt::format("preset board row {} has {} numbers, needs {}", y, numbers.size(), kColumns));
    }
    for (int x = 0; x < kColumns; ++x) {
      const auto token = numbers[x];
      int value = 0;
      const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
      // from_chars stops at the first character that doesn't fit, so "3x" leaves end short of the
      // token's end and is refused. "-1" parses whole and falls to the range check.
      if (token.empty() || ec == std::errc::invalid_argument || end != token.data() + token.size()) {
        return Refuse(fmt::format("preset board row {} column {}: '{}' is not a whole number", y, x, token));
      }
      // On overflow from_chars leaves value at 0, a valid colour, so ec has to be tested too.
      if (ec == std::errc::result_out_of_range || value < 0 || value >= kColorCount) {
        return Refuse(fmt::format("preset board row {} column {}: colour {} is outside 0..{}", y, x, token,
                                  kColorCount - 1));
      }
      grid.cells[y][x] = value;
    }
  }
  return {grid, {}};
}

}  // namespace gp::rules
