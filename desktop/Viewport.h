// The mapping between world units and output pixels: the 1080 × 1920 design is fitted into
// the output keeping its aspect, centred, world origin at the centre, y up. When the output
// is wider than the design, bars fill the sides; when it is taller, the world simply shows
// more above and below (the design height grows, as on tall phones).
#pragma once

#include <algorithm>

#include "toolkit/Design.h"
#include "toolkit/Math.h"

namespace desktop {

struct Viewport {
    int outputWidth = 1;
    int outputHeight = 1;
    float pixelsPerWorld = 1;
    float centreX = 0;
    float centreY = 0;

    static Viewport Fit(int width, int height) {
        Viewport v;
        v.outputWidth = std::max(width, 1);
        v.outputHeight = std::max(height, 1);
        float worldWidth = tk::kDesignWidth * tk::kCanvasScale, worldHeight = tk::kDesignHeight * tk::kCanvasScale;
        v.pixelsPerWorld = std::min(v.outputWidth / worldWidth, v.outputHeight / worldHeight);
        v.centreX = v.outputWidth * 0.5f;
        v.centreY = v.outputHeight * 0.5f;
        return v;
    }

    tk::Vec2 ToPixel(tk::Vec2 world) const {
        return {centreX + world.x * pixelsPerWorld, centreY - world.y * pixelsPerWorld};
    }
    tk::Vec2 ToWorld(tk::Vec2 pixel) const {
        return {(pixel.x - centreX) / pixelsPerWorld, (centreY - pixel.y) / pixelsPerWorld};
    }
    // Output pixels per design unit.
    float PixelsPerDesign() const { return pixelsPerWorld * tk::kCanvasScale; }
    // The columns the design covers (everything outside is a side bar).
    float DesignLeft() const { return centreX - tk::kDesignWidth * 0.5f * PixelsPerDesign(); }
    float DesignRight() const { return centreX + tk::kDesignWidth * 0.5f * PixelsPerDesign(); }
};

}  // namespace desktop
