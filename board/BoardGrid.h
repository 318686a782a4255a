// The board's colours as plain data (board/rules/Grid.h), read from its stars: what the
// rules functions take, for the game view and for the props alike.
#pragma once

#include "board/rules/Grid.h"

namespace gp {

class GameBoard;

rules::Grid ColorGridOf(const GameBoard& board);

}  // namespace gp
