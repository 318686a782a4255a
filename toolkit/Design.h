// The design space every view is laid out in, and how it maps to world units.
//
// Views are built on a 1080 × 1920 portrait canvas in design units (pixels of the design).
// The scene object "Canvas" scales design units to world units by kCanvasScale, with the
// world origin at the centre of the screen and y pointing up, so "world y = 2" is 200 design
// units above the centre. Front ends map world units to window pixels with letterboxing.
#pragma once

namespace tk {

inline constexpr float kDesignWidth = 1080;
inline constexpr float kDesignHeight = 1920;
inline constexpr float kCanvasScale = 0.01f;  // world units per design unit

}  // namespace tk
