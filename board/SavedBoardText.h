// The saved board's text ("StarColorDate") read back, checked at the boundary: a pure
// function, so the fuzz target can drive it.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace gp {

// One entry as stored: `x` is the row, `y` the column.
struct SavedStar {
    int x;
    int y;
    int color;
};

// nullopt (with the reason logged) when the text is not a board this game could have written:
// not a board document, or an entry outside the grid or its colours. A cell given twice
// takes its last entry.
std::optional<std::vector<SavedStar>> ParseSavedBoard(std::string_view text);

}  // namespace gp
