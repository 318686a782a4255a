// The props' part of the game view's template: the prop bar under the board (four round
// buttons with their counts, count badges, video badges and restock countdowns), the hammer
// icon, the colour picker, the first-use tip panel, the fly-in and the templates the props
// copy (picker buttons, the hammer's burst). Built by the props feature's buildGameScreen
// (props/PropsFeature.cpp).
#pragma once

#include "toolkit/Node.h"

namespace gp {

class PropBar;
class GameBoard;

// Adds the PropBar component to the game view's object `view` and builds its pieces.
PropBar& BuildPropBar(tk::Node& view, GameBoard& board);

}  // namespace gp
