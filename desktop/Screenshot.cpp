/*
 * Draws a scene through the ordinary Renderer into a surface in memory and writes it as PNG. The
 * constructor builds surface, SDL renderer and Renderer in that order, each on top of the one
 * before; if one of the first two fails, renderer_ stays null and later calls report failure.
 */
#include "desktop/Screenshot.h"

#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include "toolkit/DrawList.h"
#include "toolkit/Scene.h"

namespace desktop {

Screenshotter::Screenshotter(const ScreenshotOptions& options) {
    // A width of 0 becomes 16 and one of 10000 becomes 8192.
    int w = std::clamp(options.width, 16, 8192), h = std::clamp(options.height, 16, 8192);
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface_) {
        spdlog::error("screenshot: no {}×{} surface: {}", w, h, SDL_GetError());
        return;
    }
    sdl_ = SDL_CreateSoftwareRenderer(surface_.get());
    if (!sdl_) {
        spdlog::error("screenshot: no software renderer: {}", SDL_GetError());
        return;
    }
    Renderer::Options ro;
    ro.fontPath = options.fontPath;
    ro.searchSystemFonts = options.searchSystemFonts;
    ro.target = surface_.get();
    renderer_ = std::make_unique<Renderer>(*sdl_, ro);
}

Screenshotter::~Screenshotter() {
    renderer_.reset();  // its textures belong to the SDL renderer
    if (sdl_) SDL_DestroyRenderer(sdl_);
}

SDL_Surface* Screenshotter::Render(tk::Scene& scene) {
    if (!renderer_) return nullptr;
    renderer_->Draw(tk::BuildDrawList(scene));
    // SDL may queue drawing commands; presenting carries them out, so the surface holds the whole
    // picture. The next Render draws over it.
    SDL_RenderPresent(sdl_);
    return surface_.get();
}

bool Screenshotter::Save(tk::Scene& scene, const std::string& path) {
    SDL_Surface* image = Render(scene);
    if (!image) return false;
    if (IMG_SavePNG(image, path.c_str()) != 0) {
        spdlog::error("screenshot: could not write '{}': {}", path, IMG_GetError());
        return false;
    }
    return true;
}

std::function<bool(tk::Scene&, const std::string&)> MakeScreenshotFunction(const ScreenshotOptions& options) {
    // std::function needs a copyable callable, which a unique_ptr is not; the shared pointer also
    // lets all copies use one Screenshotter. One that failed to set up is kept, not retried.
    auto shooter = std::make_shared<std::unique_ptr<Screenshotter>>();
    return [shooter, options](tk::Scene& scene, const std::string& path) {
        if (!*shooter) *shooter = std::make_unique<Screenshotter>(options);
        return (*shooter)->Save(scene, path);
    };
}

}  // namespace desktop
