// Textures kept readable on the software renderer, and copies of their parts stretched to the
// pixel size they are drawn at, so a part drawn at the same size frame after frame is stretched
// once instead of every frame. The copy is made exactly as SDL makes its own temporary one for
// a filtered, scaled blit (a linear stretch of the source rectangle in the source's format,
// then a 1:1 blit with the same colour, alpha and blend), so frames look identical; and a
// 1:1 blit cut by a clip rectangle gives the same pixels as the uncut one, which a filtered
// scaled blit does not. A size seen only once (a star in the middle of a pulse) is not kept.
//
// Only for the software renderer; with any other, Make is SDL_CreateTextureFromSurface and
// Find always answers null. Caller: Renderer (and ArtBook for its textures).
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <unordered_set>

#include <SDL.h>

namespace desktop {

// Whether the renderer is SDL's software one (drawing into a surface in memory).
bool IsSoftware(SDL_Renderer& renderer);
// A texture of the surface's pixels, readable later on the software renderer.
SDL_Texture* MakeTexture(SDL_Renderer& renderer, SDL_Surface& surface);

class ScaledCopies {
public:
    explicit ScaledCopies(SDL_Renderer& renderer);
    ~ScaledCopies();
    ScaledCopies(const ScaledCopies&) = delete;
    ScaledCopies& operator=(const ScaledCopies&) = delete;

    // The part `src` of `texture` stretched to w × h, or null: draw it scaled as usual.
    SDL_Texture* Find(SDL_Texture* texture, const SDL_Rect& src, int w, int h);
    // Whether a copy of w × h pixels is made (or would be, seen again).
    bool MayStretch(int w, int h) const;
    // The part `src` of a readable texture stretched to a new w × h surface of its format, as
    // a copy is made (the caller frees it); null when it cannot be read.
    static SDL_Surface* Stretched(SDL_Texture* texture, const SDL_Rect& src, int w, int h);
    // Forgets the copies of a texture about to be destroyed.
    void Forget(SDL_Texture* texture);
    // Drops the copies not used since `before` (SDL ticks, ms): sizes an animation passed
    // through, which would otherwise sit in memory until the cache is full. How many.
    std::size_t DropUnusedSince(Uint64 before);
    std::size_t Pixels() const { return pixels_; }

private:
    struct Key {
        SDL_Texture* texture;
        int x, y, sw, sh, w, h;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Copy {
        Key key;
        SDL_Texture* texture;
        Uint64 used;  // SDL ticks of the last Find that answered it
    };
    SDL_Texture* Stretch(const Key& key);
    void Drop(std::list<Copy>::iterator it);

    SDL_Renderer& renderer_;
    bool enabled_;
    std::list<Copy> copies_;  // most recently used first
    std::unordered_map<Key, std::list<Copy>::iterator, KeyHash> index_;
    std::unordered_set<Key, KeyHash> seenOnce_;
    // The textures that may have a copy or a sighting: most forgotten (a text let go) have
    // none, and need no look through both.
    std::unordered_set<SDL_Texture*> listed_;
    std::size_t pixels_ = 0;
};

}  // namespace desktop
