// Draws a tk::DrawList with an SDL_Renderer (a window's or a software one on a surface):
// letterboxed design space, sprites from the art book tinted by colour and opacity, nine-slice
// borders, horizontal / vertical / radial fills, rotation and card-flip squeeze, texts with
// their colour mark-up and outlines (cached as textures, least recently used dropped first),
// and particle bursts as flying sparks.
//
// The renderer owns the font and the art made for its SDL_Renderer; it installs the font
// metrics for tk::Text::PreferredWidth. Without a font, texts draw as nothing.
// Caller: DesktopApp every frame that changed; Screenshot for one frame.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "desktop/ArtBook.h"
#include "desktop/Blend.h"
#include "desktop/FontBook.h"
#include "desktop/ScaledCopies.h"
#include "desktop/TextImage.h"
#include "desktop/Viewport.h"
#include "toolkit/DrawList.h"

namespace desktop {

class Renderer {
public:
    struct Options {
        std::string fontPath;  // empty: find the CJK font
        bool searchSystemFonts = true;  // when fontPath is empty or unusable
        tk::Color barColor = tk::Color::Rgb(9, 6, 20);
        std::size_t textCacheSize = 256;
        // The surface a software renderer made on a surface draws into (a window's software
        // renderer finds its own): with it, pictures and fills are blended here, not by SDL.
        SDL_Surface* target = nullptr;
    };

    Renderer(SDL_Renderer& sdl, const Options& options);
    SDL_Renderer& Sdl() { return sdl_; }
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Rewrites items whose change would not show into the form drawn last, so that comparing
    // lists finds them unchanged: a round sprite (a glow) turned about its centre is listed
    // unturned. Drawing the list gives the same pixels either way.
    void Settle(tk::DrawList& list) const;
    // Takes into `shown`, the list on screen, every item of `next` that changed but lies,
    // before and after, wholly under an opaque item drawn later (the guide's band over the
    // winners' strip): its change cannot be seen, so it is neither drawn nor counted as
    // motion, and is not found again. The screen is what either list draws. The number of
    // items taken.
    std::size_t HideCovered(tk::DrawList& shown, tk::DrawList& next);
    // The same over the changes found between the lists; the items taken leave `changes`.
    std::size_t HideCovered(tk::DrawList& shown, tk::DrawList& next, tk::DrawDiff& changes);
    // Clears the output (bars included) and draws the list; the caller presents.
    void Draw(const tk::DrawList& list);
    // Redraws only the pixels where `next` differs from `shown`, item by item: the union of
    // the changed items' old and new screen rectangles, clipped, with everything that
    // overlaps them drawn again in order. The output must still hold `shown` as drawn (a
    // software target keeps its pixels between presents; a GL back buffer does not). False
    // when nothing differs and nothing was drawn. `redrawn`, when given, receives the output
    // rectangles drawn again (what a caller needs to present). `shown` must be the list drawn
    // last: the bounds of its unchanged items are taken from then. `changes`, when given, are
    // where the lists differ (tk::FindChanges), so they are not compared again.
    bool DrawChanges(const tk::DrawList& shown, const tk::DrawList& next, std::vector<SDL_Rect>* redrawn = nullptr,
                     const tk::DrawDiff* changes = nullptr);
    // The output pixels an item can touch (empty when it draws nothing), with a margin for
    // filtering and rounding.
    SDL_Rect Bounds(const tk::DrawItem& item, const Viewport& vp);
    // The mapping for the renderer's current output size.
    Viewport CurrentViewport() const;

    FontBook& Fonts() { return fonts_; }
    ArtBook& Art() { return art_; }
    std::size_t CachedTexts() const { return texts_.size(); }
    // Items drawn since the renderer was made, in full draws and partial redraws alike.
    std::uint64_t ItemsDrawn() const { return itemsDrawn_; }
    // Opaque insides worked out afresh (not known from an earlier frame) to find what lies
    // wholly under them.
    std::uint64_t CoversWorkedOut() const { return coversWorkedOut_; }
    // Lets go of the text textures and stretched copies not drawn for `seconds`: a count-up
    // or a pulse passes through many of each, and a screen at rest needs few. With them, or
    // when `everything`, also of the kept backdrops, the font faces not used for `seconds`
    // and art painted ahead. The font's pages go every time. Whether it let go of any texture
    // or copy.
    bool DropUnused(double seconds, bool everything = true);

private:
    struct Corners {
        tk::Vec2 p[4];  // pixels: bottom left, bottom right, top right, top left
    };
    // What makes two texts the same image: the mark-up and how it is drawn, colours as bytes.
    // Built for every text over a change every frame, so it is compared and hashed as it
    // stands, without formatting it into a string.
    struct TextKey {
        std::string_view text;  // the cached text's own copy, or while looking up the item's
        int pixelSize;
        std::uint32_t color;  // rgb
        bool bold;
        int outline;
        std::uint32_t outlineColor;  // rgb
        int align;
        int wrapWidth;
        bool operator==(const TextKey&) const = default;
    };
    struct TextKeyHash {
        std::size_t operator()(const TextKey& key) const;
    };
    struct CachedText {
        std::string text;  // what key.text views
        TextKey key;
        SDL_Texture* texture;
        int width;
        int height;
        Uint64 used;  // SDL ticks of its last use
    };

    // The output pixels an item surely paints over whole (empty unless it is an unturned,
    // unclipped, fully opaque fill or picture).
    // `index`: the item's place in the list, where what was found for it is kept (items
    // mostly stay put, and this is asked of every item over a change, frame after frame).
    // `settled` is set false when the answer may change by itself (its art is not painted yet).
    SDL_Rect OpaquePixels(const tk::DrawItem& item, const Viewport& vp, std::size_t index = SIZE_MAX,
                          bool* settled = nullptr) const;
    // What OpaquePixels found for a node, and what it was found from.
    struct CoverKey {
        std::array<tk::Vec2, 4> quad;
        tk::Vec2 axisX, axisY, size, pivot;
        std::array<float, 4> clip;
        float fillAmount;
        bool clipped, preserveAspect;
        tk::FillMethod fillMethod;
        int outputWidth, outputHeight;
        friend bool operator==(const CoverKey&, const CoverKey&) = default;
    };
    struct Cover {
        const tk::Node* node = nullptr;
        CoverKey key;
        std::string sprite;
        SDL_Rect pixels{};
        bool found = false;
    };
    mutable std::vector<Cover> covers_;
    // What each item of the list on screen covers, kept while the item stays as it is: the
    // items over a change are many, mostly the same, and asked about every frame.
    struct ShownCovers {
        std::vector<SDL_Rect> pixels;
        std::vector<std::uint8_t> known;
        int outputWidth = 0, outputHeight = 0;
        void Forget() { std::fill(known.begin(), known.end(), 0); }
    };
    mutable ShownCovers shownCovers_;
    std::vector<std::uint32_t> changedFlags_;  // HideCovered's, kept to spare allocating it
    struct Rough {
        SDL_Rect was, is;  // a change's rectangles on screen and to be, before its bounds
    };
    std::vector<Rough> roughs_;  // HideCovered's, one per change
    // OpaquePixels of the item at `index` of the next list; `changed`: it differs from the
    // one on screen.
    SDL_Rect CoverAt(const tk::DrawItem& item, const Viewport& vp, std::size_t index, bool changed) const;
    // Makes shownCovers_ fit a list of `items` in `vp`, forgetting what may not hold.
    void FitShownCovers(std::size_t items, const Viewport& vp) const;
    // The sprites drawing the item takes from the art book (its own pieces aside).
    static void AddArtNames(const tk::DrawItem& item, const Viewport& vp, std::vector<ArtRequest>& requests);
    // The output pixels an image item covers, about (rotation aside).
    static DrawnSize DrawnPixels(const tk::DrawItem& item, const Viewport& vp);
    void DrawImage(const tk::DrawItem& item, const Viewport& vp);
    void DrawItem(const tk::DrawItem& item, const Viewport& vp);
    void DrawText(const tk::DrawItem& item, const Viewport& vp);
    // Where a text's image goes and the image itself (null when the text draws nothing).
    const CachedText* PlaceText(const tk::DrawItem& item, const Viewport& vp, Corners& corners);
    SDL_Rect DesignColumns(const Viewport& vp) const;
    // The output pixels of a clipped item's RectClip.
    SDL_Rect ClipPixels(const tk::DrawItem& item, const Viewport& vp) const;
    void DrawParticles(const tk::DrawItem& item, const Viewport& vp);
    void DrawRadial(const tk::DrawItem& item, const Viewport& vp, const Sprite& sprite, SDL_Color color, float u0,
                    float u1, float v0, float v1);
    // A texture rectangle (s: left→right, t: top→bottom, 0..1) onto a pixel quad.
    // `opaque`: the texture covers every pixel, so at full opacity it is copied unblended.
    void DrawQuad(SDL_Texture* texture, int texW, int texH, const Corners& c, float s0, float s1, float t0, float t1,
                  SDL_Color color, bool opaque = false);
    // A plain colour over an axis-aligned quad, filled without a texture (a stretched copy of
    // a full-screen dimmer alone would hold 2 MB); false when the quad is turned.
    bool FillQuad(const Corners& c, SDL_Color color);
    const CachedText* TextTexture(const TextKey& key, const TextStyle& style);
    void DropOldestText();
    // A changed item's output rectangle, before or after the change.
    struct Change {
        std::size_t item;
        SDL_Rect rect;
    };
    // Cuts off the part of a rectangle about to be drawn again that an unchanged opaque item
    // drawn after every change in it paints over (a star pulsing half under a panel), when
    // what stays is a rectangle: those pixels stay as they are.
    void TrimCovered(const tk::DrawList& shown, const tk::DrawList& next, const std::vector<Change>& changes,
                     const std::vector<SDL_Rect>& bounds, const Viewport& vp, SDL_Rect& pass) const;
    // What lies under the first changed item of a rectangle drawn again, kept as pixels.
    struct Backdrop {
        SDL_Rect rect{};
        std::vector<tk::DrawItem> under;  // the items drawn into it, in order
        std::vector<Uint32> pixels;       // rect.w × rect.h, as the target holds them
        std::size_t first = 0;            // the item drawn over it
        std::size_t from = 0;             // the lowest item in it: those under it do not show
    };
    // The pixels the software renderer draws into, when this renderer may write them itself
    // (32 bits in the order blend:: works in); null otherwise. Queued SDL drawing is done first.
    SDL_Surface* DirectTarget();
    // The output rectangle drawing may touch now: the clip, within the target.
    SDL_Rect DirectClip(const SDL_Surface& target) const;
    // A texture's pixels blended (or with `copy`, copied) 1:1 onto `dst`, times `color`;
    // false when it is not a texture this renderer can read (SDL draws it then).
    bool BlitDirect(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color color, bool copy);
    // A texture's part stretched to `dst` for this draw alone (a size not kept), then blended.
    bool StretchDirect(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color color);
    // Pixels whose top left lands on `dst`'s, blended or copied within the clip.
    void BlendDirect(SDL_Surface& target, blend::ConstPixels from, const SDL_Rect& dst, SDL_Color color, bool copy);
    // A plain colour over `dst`; false without a direct target.
    bool FillDirect(const SDL_Rect& dst, SDL_Color color);
    // Draws the rectangle `pass` (already cleared to the bar colour) from the first item that
    // changed in it, over a kept copy of what lies beneath when there is one; returns the
    // first item still to draw.
    std::size_t DrawBackdrop(const tk::DrawList& shown, const tk::DrawList& next, const std::vector<SDL_Rect>& bounds,
                             const SDL_Rect& pass, const Viewport& vp);
    void ForgetBackdrops();
    // Keeps `pass` of the target, as drawn up to the base's items, as the base there.
    void KeepBase(const SDL_Surface& target, const SDL_Rect& pass);
    // Whether the base holds every pixel of `pass`.
    bool BaseHolds(const SDL_Rect& pass) const;
    // What the base no longer holds: where an item under it changed.
    void LetGoOfBase(const SDL_Rect& changed);
    void ForgetBase();

    SDL_Renderer& sdl_;
    Options options_;
    bool software_ = false;
    FontBook fonts_;
    ArtBook art_;
    ScaledCopies scaled_;  // before the texts: their textures are forgotten as they go
    std::list<CachedText> texts_;  // most recently used first
    std::unordered_map<TextKey, std::list<CachedText>::iterator, TextKeyHash> textIndex_;
    SDL_Rect baseClip_{};  // the clip of the pass in progress; an item's RectClip narrows it
    // The output rectangles of the items of the list DrawChanges drew last, for the viewport
    // they were found in: the next partial redraw finds only those of the changed items.
    std::vector<SDL_Rect> bounds_;
    std::vector<SDL_Rect> boundsNext_;  // DrawChanges's, kept to spare allocating it
    // The items whose bounds reach into the dirty rectangles of the partial redraw in progress.
    std::vector<std::size_t> touching_;
    Viewport boundsViewport_{};
    // A slow motion (the winners' strip, a pulsing hint) redraws the same rectangle frame
    // after frame over the same background: that is composed once and copied.
    std::vector<Backdrop> backdrops_;
    std::uint64_t itemsDrawn_ = 0;
    mutable std::uint64_t coversWorkedOut_ = 0;
    bool strip_ = false;                // a strip's backdrop is being drawn
    std::size_t stripNotKept_ = SIZE_MAX;  // the first item of a strip whose backdrop was not kept
    std::vector<Uint32> stripSaved_;    // the window under it meanwhile
    // What the items that have not moved since it was kept (the list's first `items`: the
    // board's background under its pulsing stars, the screen under a strip) look like,
    // as pixels of the whole target, where `held` says they were kept. A pass whose first
    // change lies above those items starts from a copy of it, whatever its rectangle: a
    // pulse's rectangle differs every frame and no backdrop above would fit it.
    struct Base {
        std::unique_ptr<Uint32[]> pixels;  // untouched where nothing was kept
        int width = 0, height = 0;
        std::size_t items = 0;  // 0: no base yet
        std::vector<SDL_Rect> held;
        // Per item of the list, the pass count of its last change: an item that changes
        // frame after frame (the stars of a pulse, not a balance ticking once a second) is
        // what the base lies under.
        std::vector<std::uint64_t> changedAt;
        std::uint64_t frames = 0;
    };
    Base base_;
    blend::Pixels BasePixels() { return {base_.pixels.get(), base_.width}; }
    // The pass whose clearing to the bar colour waits for the first item drawn into it: a
    // pass copied whole (a kept backdrop, the base) is not cleared first.
    std::optional<SDL_Rect> unclearedPass_;
    void ClearPass();
    std::vector<SDL_Rect> lastPasses_;  // the rectangles of the last partial redraw
    // The first changed item of each pass of this partial redraw and of the one before.
    std::vector<std::size_t> firsts_, lastFirsts_;
};

}  // namespace desktop
