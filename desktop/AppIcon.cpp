/*
 * Paints a square icon, a gold star on a glossy violet body, and saves it as a PNG. WriteAppIcon
 * checks the size, has PaintIcon fill a bitmap, and passes its bytes through an SDL surface to the
 * PNG writer. Layers are painted back to front, so their order decides what stays visible.
 */
#include "desktop/AppIcon.h"

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include "desktop/ArtPainters.h"

namespace desktop {

namespace {
using namespace paint;

// Drawn on a 128-unit grid and scaled, so every size is painted sharp rather than resampled.
Bitmap PaintIcon(int size) {
    Bitmap b(size, size);
    // Pixels per grid unit: 2 at size 256, 0.125 at size 16.
    const float u = static_cast<float>(size) / 128.0f;
    auto at = [u](float x, float y) { return Vec2{x * u, y * u}; };
    art::GlossyBody(b, at(4, 4), at(124, 124), 28 * u, art::MakeTone(0x9C7BFF, 0x5A36D8, 0x261078), 6 * u);
    // A night-sky glow behind the star.
    Fill(b, Circle(at(64, 60), 46 * u), Radial(at(64, 60), 46 * u, {{0, Rgba{1, 0.9f, 0.5f, 0.45f}}, {1, Rgba{1, 0.9f, 0.5f, 0}}}));
    const Vec2 c = at(64, 62);
    const Shape star = Star(c, 42 * u, 19 * u, 5, 0, 4 * u);
    // Painted before the star and 3 units lower, so just its lower edge shows, as a shadow.
    Fill(b, Translate(star, {0, 3 * u}), Rgba{0.45f, 0.2f, 0, 0.6f}, 2 * u);
    Fill(b, star, Linear(at(30, 24), at(90, 104), {{0, Hex(0xFFF6B0)}, {0.55f, Hex(0xFFCF2E)}, {1, Hex(0xF08A00)}}), u);
    Fill(b, Ellipse(at(52, 46), {9 * u, 5 * u}), Rgba{1, 1, 1, 0.75f}, 2 * u);
    // Three small sparkles, as the board's bursts leave them.
    for (Vec2 p : {at(26, 28), at(102, 34), at(98, 100)}) Fill(b, Star(p, 7 * u, 2.5f * u, 4), Rgba{1, 1, 1, 0.9f}, u);
    return b;
}
}  // namespace

bool WriteAppIcon(int size, const std::string& path) {
    if (size < 16 || size > 1024) {
        spdlog::error("icon: size {} is outside 16..1024", size);
        return false;
    }
    Bitmap bitmap = PaintIcon(size);
    auto bytes = bitmap.ToRgba8();
    // The surface borrows the pixels without copying, so bytes must outlive it. A row is size * 4
    // bytes, four per pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), size, size, 32, size * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        spdlog::error("icon: no surface: {}", SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) spdlog::error("icon: writing {} failed: {}", path, IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace desktop
