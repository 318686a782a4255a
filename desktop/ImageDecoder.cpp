/*
 * Turns encoded picture bytes into rows of RGBA pixels with no gaps between them. SDL_image
 * decodes the bytes, SDL converts the surface to one pixel layout, and the rows are copied into
 * the picture. Failure at any of these steps gives an empty result.
 */
#include "desktop/ImageDecoder.h"

#include <cstring>

#include <SDL.h>
#include <SDL_image.h>
#include <spdlog/spdlog.h>

namespace desktop {

namespace {
constexpr int kMaxSide = 4096;  // larger pictures are refused rather than allocated
}

std::optional<gp::Picture> DecodePicture(std::string_view bytes) {
    // The stream reads the caller's bytes in place. The 1 passed to IMG_Load_RW makes it close the
    // stream, also when decoding fails.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return std::nullopt;
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) {
        spdlog::warn("a picture could not be decoded: {}", IMG_GetError());
        return std::nullopt;
    }
    std::optional<gp::Picture> picture;
    if (loaded->w > 0 && loaded->h > 0 && loaded->w <= kMaxSide && loaded->h <= kMaxSide) {
        // RGBA32 means the bytes lie as R, G, B, A in memory whatever the machine's byte order.
        if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)) {
            gp::Picture p;
            p.width = rgba->w;
            p.height = rgba->h;
            p.rgba.resize(static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 4);
            for (int y = 0; y < p.height; ++y) {
                // Copied row by row because a surface's pitch may exceed width * 4.
                std::memcpy(&p.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) * 4],
                            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                            static_cast<std::size_t>(p.width) * 4);
            }
            picture = std::move(p);
            SDL_FreeSurface(rgba);
        }
    } else {
        spdlog::warn("a picture of {} x {} was refused", loaded->w, loaded->h);
    }
    SDL_FreeSurface(loaded);
    return picture;
}

}  // namespace desktop
