// Pieces the panels of every folder share: the 3-2-1 reveal of a close button, the floating
// "not ready" tip, and a panel layer that draws above the board's raised stars.
#pragma once

#include <array>
#include <string>

#include "app/Layers.h"
#include "toolkit/Components.h"
#include "toolkit/Scene.h"

namespace gp {

// The close button's reveal: the digit 3, then 2, then 1, one second apart, while the close
// button is hidden; then the digits hide and the close button shows, at once or, with
// `fadeIn`, fading in over 1 s. `sprites` holds the digits 1, 2, 3 at indexes 0, 1, 2;
// `digit` (optional) writes the same digit as text. It changes on whole seconds only.
struct CloseReveal {
    tk::Image* djs = nullptr;
    tk::Text* digit = nullptr;
    std::array<std::string, 3> sprites{"ui/badge", "ui/badge", "ui/badge"};
    tk::Node* close = nullptr;
    bool fadeIn = false;
};
tk::Sequence RevealClose(CloseReveal reveal);
// Hides the close button and the digits at once.
void HideClose(const CloseReveal& reveal);

// A copy of `tip` under `parent`: after 1 s it fades out over 1 s while rising 2 world
// units, and is destroyed 2 s later (tweens, so it goes even if the panel closes). It never
// takes presses.
void FloatTip(const tk::Template& tip, tk::Node& parent);

// Panels draw in their own layer above the board, whose selected stars draw raised.
void OwnLayer(tk::Node& node, int order);

}  // namespace gp
