/*
 * Answers draws of a texture part with a copy already stretched to the wanted size. The first
 * sighting of a part and size is only noted, the second makes the copy, and later ones find it
 * through an index into a list ordered by last use. List, index and pixel count gain and lose
 * entries together, in Stretch and Drop, which keeps the copies within a fixed budget.
 */
#include "desktop/ScaledCopies.h"

#include <cstring>
#include <functional>

#include <spdlog/spdlog.h>

namespace desktop {

namespace {

constexpr std::size_t kMaxPixels = 2u << 20;  // 8 MB of copies at most (a scaled background is 2 MB)
constexpr std::size_t kMaxSeen = 4096;

constexpr Uint32 kSoftwareFormat = SDL_PIXELFORMAT_ARGB8888;

}  // namespace

bool IsSoftware(SDL_Renderer& renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(&renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
}

SDL_Texture* MakeTexture(SDL_Renderer& renderer, SDL_Surface& surface) {
    // A texture SDL makes from a surface is static, and Stretched refuses those, so its parts are
    // drawn scaled.
    if (!IsSoftware(renderer) || SDL_BYTESPERPIXEL(surface.format->format) != 4) {
        return SDL_CreateTextureFromSurface(&renderer, &surface);
    }
    // Streaming: the software renderer then lends its pixels to SDL_LockTexture, no copy kept.
    // Kept in the window's own channel order: blending RGBA bytes onto it takes SDL's slow
    // per-channel path, three times the cost of its vector one.
    SDL_Texture* texture = SDL_CreateTexture(&renderer, kSoftwareFormat, SDL_TEXTUREACCESS_STREAMING, surface.w, surface.h);
    if (!texture) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    bool ok = SDL_LockTexture(texture, nullptr, &pixels, &pitch) == 0;
    if (ok) {
        ok = SDL_ConvertPixels(surface.w, surface.h, surface.format->format, surface.pixels, surface.pitch, kSoftwareFormat,
                               pixels, pitch) == 0;
        SDL_UnlockTexture(texture);
    }
    if (!ok) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

std::size_t ScaledCopies::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>{}(k.texture);
    for (int v : {k.x, k.y, k.sw, k.sh, k.w, k.h}) h = h * 1000003u ^ static_cast<std::size_t>(v);
    return h;
}

ScaledCopies::ScaledCopies(SDL_Renderer& renderer) : renderer_(renderer), enabled_(IsSoftware(renderer)) {}

ScaledCopies::~ScaledCopies() {
    for (auto& c : copies_) SDL_DestroyTexture(c.texture);
}

// The copy stays owned by this cache. A later Find, DropUnusedSince or Forget may destroy it, so
// it must be drawn before then.
SDL_Texture* ScaledCopies::Find(SDL_Texture* texture, const SDL_Rect& src, int w, int h) {
    if (!MayStretch(w, h)) return nullptr;
    Key key{texture, src.x, src.y, src.w, src.h, w, h};
    if (auto it = index_.find(key); it != index_.end()) {
        // Splicing moves the node but keeps the iterator in index_ valid, and the new stamp keeps
        // the list sorted by time.
        copies_.splice(copies_.begin(), copies_, it->second);
        copies_.front().used = SDL_GetTicks64();
        return copies_.front().texture;
    }
    // Clearing costs a waiting part one more sighting; finished copies stay.
    if (seenOnce_.size() >= kMaxSeen) seenOnce_.clear();
    // Must hold every texture with a sighting or a copy, because Forget returns early for the
    // others.
    listed_.insert(texture);
    if (seenOnce_.insert(key).second) return nullptr;
    // If Stretch then fails, the part starts over: the next Find notes it, the one after tries
    // again.
    seenOnce_.erase(key);
    return Stretch(key);
}

SDL_Surface* ScaledCopies::Stretched(SDL_Texture* texture, const SDL_Rect& src, int w, int h) {
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 || access != SDL_TEXTUREACCESS_STREAMING) {
        return nullptr;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return nullptr;
    // Borrows the locked pixels, so it is freed before the unlock; freeing it leaves the pixels to
    // the texture.
    SDL_Surface* whole = SDL_CreateRGBSurfaceWithFormatFrom(pixels, tw, th, 32, pitch, format);
    SDL_Surface* stretched = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    bool ok = whole && stretched && SDL_SoftStretchLinear(whole, &src, stretched, nullptr) == 0;
    if (whole) SDL_FreeSurface(whole);
    SDL_UnlockTexture(texture);
    if (!ok && stretched) {
        SDL_FreeSurface(stretched);
        return nullptr;
    }
    return stretched;
}

bool ScaledCopies::MayStretch(int w, int h) const {
    // At most half the budget, 1,048,576 pixels: 1024 × 1024 passes, 1025 × 1024 does not. The
    // signs are tested first, as a negative size would become huge in std::size_t.
    return enabled_ && w > 0 && h > 0 && static_cast<std::size_t>(w) * h <= kMaxPixels / 2;
}

SDL_Texture* ScaledCopies::Stretch(const Key& key) {
    SDL_Surface* stretched = Stretched(key.texture, {key.x, key.y, key.sw, key.sh}, key.w, key.h);
    SDL_Texture* copy = stretched ? MakeTexture(renderer_, *stretched) : nullptr;
    if (stretched) SDL_FreeSurface(stretched);
    if (!copy) {
        spdlog::debug("art: no stretched copy ({}); drawing scaled", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
    copies_.push_front({key, copy, SDL_GetTicks64()});
    index_[key] = copies_.begin();
    pixels_ += static_cast<std::size_t>(key.w) * key.h;
    while (pixels_ > kMaxPixels && copies_.size() > 1) Drop(std::prev(copies_.end()));
    return copy;
}

// The list node goes last, since the steps before it read its key and texture.
void ScaledCopies::Drop(std::list<Copy>::iterator it) {
    pixels_ -= static_cast<std::size_t>(it->key.w) * it->key.h;
    index_.erase(it->key);
    SDL_DestroyTexture(it->texture);
    copies_.erase(it);
}

std::size_t ScaledCopies::DropUnusedSince(Uint64 before) {
    std::size_t dropped = 0;
    // The back is the least recently used, so the first copy recent enough ends the loop. One used
    // exactly at `before` stays.
    for (; !copies_.empty() && copies_.back().used < before; ++dropped) Drop(std::prev(copies_.end()));
    return dropped;
}

// Needed before the texture is destroyed: a new one at the same address would match the old keys
// and get the old picture.
void ScaledCopies::Forget(SDL_Texture* texture) {
    if (!enabled_ || listed_.erase(texture) == 0) return;
    for (auto it = copies_.begin(); it != copies_.end();) {
        auto next = std::next(it);
        if (it->key.texture == texture) Drop(it);
        it = next;
    }
    std::erase_if(seenOnce_, [texture](const Key& k) { return k.texture == texture; });
}

}  // namespace desktop
