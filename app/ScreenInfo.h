// The size of the screen the game is shown on, in pixels. The front end sets it when the
// window opens or is resized; the camera fit reads it on its first frame. It describes the
// device, not the game, so it is not reset when a new game is made.
#pragma once

namespace gp {

struct ScreenInfo {
    int width = 1080;
    int height = 1920;
};

inline ScreenInfo Screen;

}  // namespace gp
