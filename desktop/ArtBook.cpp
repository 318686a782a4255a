#include "desktop/ArtBook.h"

#include <spdlog/spdlog.h>
#include <SDL_ttf.h>

#include "desktop/ArtPainters.h"
#include "desktop/FontBook.h"
#include "desktop/ScaledCopies.h"

namespace desktop {

namespace {

paint::Mask GlyphMask(FontBook& fonts, const std::string& text, int pixelSize, int outline) {
    TTF_Font* font = fonts.Get(pixelSize, true, outline);
    if (!font || text.empty()) return {};
    SDL_Surface* raw = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return {};
    paint::Mask mask{s->w, s->h, {}};
    mask.coverage.resize(static_cast<std::size_t>(s->w) * s->h);
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) mask.coverage[static_cast<std::size_t>(y) * s->w + x] = (row[x] >> 24) / 255.0f;
    }
    SDL_FreeSurface(s);
    return mask;
}

Sprite Upload(SDL_Renderer& renderer, art::Art& art, bool bleed) {
    if (bleed) art::BleedEdges(art.bitmap);
    auto bytes = art.bitmap.ToRgba8();
    int w = art.bitmap.Width(), h = art.bitmap.Height();
    Sprite sprite;
    sprite.width = w;
    sprite.height = h;
    sprite.left = art.left;
    sprite.right = art.right;
    sprite.top = art.top;
    sprite.bottom = art.bottom;
    sprite.borderScale = art.borderScale;
    sprite.opaque = true;
    for (std::size_t i = 3; i < bytes.size(); i += 4) {
        if (bytes[i] != 255) {
            sprite.opaque = false;
            break;
        }
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        spdlog::error("art: surface of {}×{} failed: {}", w, h, SDL_GetError());
        return sprite;
    }
    sprite.texture = MakeTexture(renderer, *surface);
    SDL_FreeSurface(surface);
    if (!sprite.texture) {
        spdlog::error("art: texture of {}×{} failed: {}", w, h, SDL_GetError());
        return sprite;
    }
    SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sprite.texture, SDL_ScaleModeLinear);
    return sprite;
}

}  // namespace

ArtBook::ArtBook(SDL_Renderer& renderer, FontBook& fonts) : renderer_(renderer), fonts_(fonts) {}

ArtBook::~ArtBook() {
    for (auto& [name, sprite] : sprites_) {
        if (sprite.texture) SDL_DestroyTexture(sprite.texture);
    }
}

const Sprite& ArtBook::Get(std::string_view name, bool* known) {
    auto& painters = art::Painters();
    auto painter = painters.find(name);
    bool isKnown = painter != painters.end();
    if (known) *known = isKnown;
    if (!isKnown) {
        if (unknownLogged_.emplace(name).second) spdlog::debug("art: no art for sprite '{}'; drawing a plain shape", name);
        return Rounded();
    }
    std::string key(name);
    if (auto it = sprites_.find(key); it != sprites_.end()) return it->second;
    art::GlyphSource glyphs = [this](const std::string& text, int px, int outline) {
        return GlyphMask(fonts_, text, px, outline);
    };
    Uint64 started = SDL_GetPerformanceCounter();
    art::Art art = painter->second(glyphs);
    // The background is opaque; everything else has transparent edges to bleed.
    Sprite sprite = Upload(renderer_, art, key != "ui/bg");
    spdlog::debug("art: painted '{}' ({}×{}) in {:.1f} ms", key, sprite.width, sprite.height,
                  1000.0 * (SDL_GetPerformanceCounter() - started) / SDL_GetPerformanceFrequency());
    return sprites_.emplace(std::move(key), sprite).first->second;
}

std::vector<std::string> ArtBook::Names() {
    std::vector<std::string> names;
    for (auto& [name, painter] : art::Painters()) {
        if (!name.starts_with('@')) names.push_back(name);
    }
    return names;
}

}  // namespace desktop
