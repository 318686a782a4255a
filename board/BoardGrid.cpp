/*
 * Copies the colour number of each standing star into a plain grid, indexed row first.
 */
#include "board/BoardGrid.h"

#include "app/GameBoard.h"
#include "board/Star.h"

namespace gp {

rules::Grid ColorGridOf(const GameBoard& board) {
    rules::Grid grid;
    for (int y = 0; y < GameBoard::kRows; ++y) {
        for (int x = 0; x < GameBoard::kColumns; ++x) {
            // A cell without a star keeps the value Grid gives it.
            if (const Star* s = board.StarAt(x, y)) {
                grid.cells[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = static_cast<int>(s->m_color);
            }
        }
    }
    return grid;
}

}  // namespace gp
