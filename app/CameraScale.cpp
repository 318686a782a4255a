/*
 * Derives a design height from the screen's aspect and scales the field of view by that height
 * over the design width.
 */
#include "app/CameraScale.h"

#include <cmath>
#include <cstdint>

#include <spdlog/spdlog.h>

#include "app/ScreenInfo.h"
#include "toolkit/Design.h"

namespace gp {

int CameraScale::DesignHeightFor(int width, int height) {
    constexpr auto designWidth = static_cast<std::int64_t>(tk::kDesignWidth);
    constexpr auto designHeightBase = static_cast<std::int64_t>(tk::kDesignHeight);
    // A width of 0 would be a divisor below, so such sizes get the base height.
    if (width <= 0 || height <= 0) {
        spdlog::warn("screen size {}x{} is not usable; the design height stays {}", width, height, designHeightBase);
        return static_cast<int>(designHeightBase);
    }
    // Taller than the design: H / W > 1920 / 1080, compared without rounding.
    if (static_cast<std::int64_t>(height) * designWidth > designHeightBase * width) {
        // The result depends on the aspect, not the pixel count: 1080 × 2400 and 720 × 1600 both
        // give 2400.
        return static_cast<int>(std::lround(static_cast<double>(height) * designWidth / width));
    }
    return static_cast<int>(designHeightBase);
}

void CameraScale::Start() {
    designHeight = DesignHeightFor(Screen.width, Screen.height);
    fovFactor = static_cast<float>(designHeight) / tk::kDesignWidth;
    fieldOfView *= fovFactor;
}

}  // namespace gp
