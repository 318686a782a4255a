// Renders a scene to an image without any display: a software renderer drawing into an SDL
// surface (the design size by default), saved as PNG. Keeps its renderer, art and text cache
// between shots. Callers: the --screenshot option, the headless driver's "screenshot"
// command (through MakeScreenshotFunction), tests.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <SDL.h>

#include "desktop/Renderer.h"
#include "desktop/TextImage.h"

namespace tk {
class Scene;
}

namespace desktop {

struct ScreenshotOptions {
    int width = 1080;
    int height = 1920;
    std::string fontPath;  // empty: find the CJK font
    bool searchSystemFonts = true;
};

class Screenshotter {
public:
    explicit Screenshotter(const ScreenshotOptions& options = {});
    ~Screenshotter();
    Screenshotter(const Screenshotter&) = delete;
    Screenshotter& operator=(const Screenshotter&) = delete;

    // False when no surface or software renderer could be made (logged).
    bool Ready() const { return renderer_ != nullptr; }
    // Draws the scene as it stands; the surface belongs to this object. Null when not ready.
    SDL_Surface* Render(tk::Scene& scene);
    // Renders and writes a PNG; false (logged) when either fails.
    bool Save(tk::Scene& scene, const std::string& path);
    Renderer* GetRenderer() { return renderer_.get(); }

private:
    SurfacePtr surface_;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
};

// A function for the headless driver: one lazily made Screenshotter behind it.
std::function<bool(tk::Scene&, const std::string&)> MakeScreenshotFunction(const ScreenshotOptions& options = {});

}  // namespace desktop
