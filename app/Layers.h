// The drawing layers of the game screen, lowest first. A star the player has picked draws
// raised above the other stars but stays under every panel; toasts and the video loading
// overlay draw above panels.
#pragma once

namespace gp {

inline constexpr int kRaisedStarLayer = 2;
inline constexpr int kBoardOverlayLayer = 3;  // the hammer icon and the colour picker
inline constexpr int kPanelLayer = 5;

}  // namespace gp
