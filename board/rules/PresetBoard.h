// Reading a preset board text ("stardate/1" .. "stardate/18").
//
// The text is ten lines of ten comma-separated colours 0..4. Lines may end in
// "\r" (the files' own form), "\n" or "\r\n"; whitespace inside a line is
// ignored. Only rows 0..9 and columns 0..9 are read: further lines (such as
// the empty one after the last line end) and further numbers are ignored.
// Anything else is refused with a reason; the board set-up logs it and falls
// back to a regular board. Pure: no logging, no file access.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "board/rules/Grid.h"

namespace gp::rules {

struct PresetBoardResult {
  std::optional<Grid> grid;  // set when the text is a usable board
  std::string error;         // why it was refused; empty when grid is set
};

PresetBoardResult ParsePresetBoard(std::string_view text);

}  // namespace gp::rules
