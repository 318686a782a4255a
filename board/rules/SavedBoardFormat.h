// The saved board's stored form ("StarColorDate"), both ways:
//
//   {"colorList":[{"x":9,"y":0,"color":0},{"x":9,"y":1,"color":3},…]}
//
// one entry per filled cell, in reading order (rows from the top, each row from the left).
// Note the axes: in this document x is the ROW and y the COLUMN (the reverse of Cell), as
// the game has always stored it. Empty cells are left out.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "board/rules/Grid.h"

namespace gp::rules {

std::string BoardToJson(const Grid& grid);

// The board of a stored document, or nullopt with the reason in `why` when it is not one
// this game writes: not JSON, no "colorList" array, or an entry that is not an object of
// whole numbers x 0..9, y 0..9 and color 0..4. A later entry for the same cell wins.
std::optional<Grid> BoardFromJson(std::string_view text, std::string* why = nullptr);

}  // namespace gp::rules
