// Fits the camera to screens taller than the 1080 × 1920 design: on its first frame the
// design height grows with the screen's aspect and the field of view grows with it. The
// result stays on the component for whoever draws through the camera.
#pragma once

#include "toolkit/Component.h"

namespace gp {

class CameraScale : public tk::Component {
public:
    float fieldOfView = 60;  // degrees; multiplied once on the first frame
    int designHeight = 1920;
    float fovFactor = 1;

    // The design height for a screen of width × height pixels.
    static int DesignHeightFor(int width, int height);

protected:
    void Start() override;
};

}  // namespace gp
