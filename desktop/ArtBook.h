// Textures for sprite names, painted in code on first use and kept for the renderer's life.
// Names the book does not know draw as a plain rounded rectangle in the image's colour; each
// unknown name is logged once. Names starting with "@" are the renderer's own pieces.
//
// Painting is pure work; making the textures is not. Prepare paints the sprites a frame is
// about to need on a few threads at once (glyphs from the font one at a time, as the font
// allows) and makes their textures on the caller's thread.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <SDL.h>

namespace desktop {

class FontBook;

struct Sprite {
    SDL_Texture* texture = nullptr;
    int width = 1;
    int height = 1;
    // Nine-slice borders in texture pixels (all 0: stretched whole), and design units per
    // border pixel when drawn.
    int left = 0, right = 0, top = 0, bottom = 0;
    float borderScale = 1;
    bool opaque = false;  // every pixel fully covered: may be copied without blending
    // Texture pixels that are all fully covered, about the centre (a panel's inside within its
    // soft, rounded rim); empty when the centre is not. The whole texture when `opaque`.
    SDL_Rect solid{};
    bool halved = false;  // kept at half the painted size: it is drawn at half or less
    bool round = false;   // looks the same turned about its centre
    bool Sliced() const { return left > 0 || right > 0 || top > 0 || bottom > 0; }
};

// How large a sprite is drawn: about this many output pixels, and output pixels per design
// unit along its edges (for nine-sliced sprites, whose borders keep their size). 0: not known.
struct DrawnSize {
    int width = 0, height = 0;
    float unitX = 0, unitY = 0;
};

// A sprite a frame draws.
struct ArtRequest {
    std::string_view name;
    DrawnSize drawn = {};
};

class ArtBook {
public:
    ArtBook(SDL_Renderer& renderer, FontBook& fonts);
    ~ArtBook();
    ArtBook(const ArtBook&) = delete;
    ArtBook& operator=(const ArtBook&) = delete;

    // The sprite of that name; `known` tells whether the book has art for it. With the size
    // it is drawn at, a sprite first drawn at half its painted size or less (on a small
    // window, most of them; for a nine-sliced one, its borders) is kept at half size, a
    // quarter of the memory, and painted again whole if it is later drawn larger.
    const Sprite& Get(std::string_view name, bool* known = nullptr, const DrawnSize& drawn = {});
    // The painted sprite of that name, or null when it was not painted yet (nothing is
    // painted or logged).
    const Sprite* PaintedSprite(std::string_view name) const;
    const Sprite& Plain() { return Get("@plain"); }
    const Sprite& Rounded() { return Get("@rounded"); }
    const Sprite& Spark() { return Get("@spark"); }
    // Paints those of the names the book knows and has not painted yet, concurrently when
    // there are several; Get then finds them made. Names may repeat.
    void Prepare(const std::vector<ArtRequest>& requests);
    // Called with a texture about to be replaced (what was made from it goes too).
    std::function<void(SDL_Texture*)> beforeReplace;

    // Every sprite name the game can use (the "@" pieces left out).
    static std::vector<std::string> Names();

    // Starts painting these sprites on a thread of their own, for the first art book to take
    // when a frame needs them (once per program; art drawn with glyphs is left to the book).
    // Called early, painting overlaps the rest of the start-up.
    static void PaintAhead(std::vector<std::string> names);
    // The art of the game screen, which every start shows under its first popup.
    static void PaintGameScreenAhead();
    // Lets go of what was painted ahead and not taken yet.
    static void DropPaintedAhead();

    // Threads painting at once: the processors this process may run on, at most a few.
    static int PaintingThreads();

private:
    // Heterogeneous lookup: a frame's names are looked up without copying them.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    SDL_Renderer& renderer_;
    FontBook& fonts_;
    std::unordered_map<std::string, Sprite, NameHash, std::equal_to<>> sprites_;
    std::unordered_set<std::string> unknownLogged_;
};

}  // namespace desktop
