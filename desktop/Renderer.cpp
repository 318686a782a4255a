#include "desktop/Renderer.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <numbers>
#include <string_view>
#include <utility>
#include <vector>

#include <spdlog/spdlog.h>

#include "desktop/Blend.h"

namespace desktop {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// std::lround, inline: libm's is a call, and this is asked for every edge of every clip and
// cover, every frame. Exact for floats (their sum with one half is exact in a double).
inline long RoundToLong(float v) {
    const double d = v;
    if (!(std::fabs(d) < 1e18)) return std::lround(v);
    return d >= 0 ? static_cast<long>(d + 0.5) : -static_cast<long>(0.5 - d);
}

Uint8 Byte(float v) { return static_cast<Uint8>(RoundToLong(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(tk::Color c, float alpha) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(alpha)}; }

long Area(const SDL_Rect& r) { return static_cast<long>(r.w) * r.h; }

// `inner` lies wholly in `outer`.
bool Inside(const SDL_Rect& inner, const SDL_Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

// As SDL_HasIntersection, inline: asked of every item against every pass, frame after frame.
[[gnu::always_inline]] inline bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h &&
           b.y < a.y + a.h;
}

// What a pass over one more dirty rectangle costs beyond its pixels, in pixels drawn.
constexpr long kPassPixels = 4096;

float Length(tk::Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Local design coordinates of the point (u, v) of the node's rectangle (v up).
tk::Vec2 RectPoint(const tk::DrawItem& item, float u, float v) {
    return {(u - item.pivot.x) * item.size.x, (v - item.pivot.y) * item.size.y};
}

tk::Vec2 ToPixel(const tk::DrawItem& item, const Viewport& vp, tk::Vec2 local) {
    return vp.ToPixel(item.LocalToWorld(local));
}

// One piece of a sprite: a rectangle of the node (u, v: 0..1, v up) and of the texture
// (s, t: 0..1, t down).
struct Patch {
    float u0, u1, v0, v1;
    float s0, s1, t0, t1;
};

// Cuts a patch to u ≤ limit (or v ≤ limit), keeping the texture in step.
bool ClipPatch(Patch& p, float limit, bool horizontal) {
    float& a0 = horizontal ? p.u0 : p.v0;
    float& a1 = horizontal ? p.u1 : p.v1;
    if (a0 >= limit) return false;
    if (a1 > limit) {
        float k = (limit - a0) / (a1 - a0);
        if (horizontal) {
            p.s1 = p.s0 + (p.s1 - p.s0) * k;
        } else {
            // v runs up while t runs down: the bottom of the patch is t1.
            p.t0 = p.t1 + (p.t0 - p.t1) * k;
        }
        a1 = limit;
    }
    return true;
}

// The part of the node's rectangle a picture covers (u0, u1, v0, v1): less than all of it
// when it keeps its aspect.
std::array<float, 4> PictureArea(const tk::DrawItem& item, const Sprite& sprite) {
    if (!item.preserveAspect || item.size.x <= 0 || item.size.y <= 0 || sprite.Sliced()) return {0, 1, 0, 1};
    float textureAspect = float(sprite.width) / sprite.height, rectAspect = item.size.x / item.size.y;
    if (rectAspect > textureAspect) {
        float w = textureAspect / rectAspect;
        return {0.5f - w / 2, 0.5f + w / 2, 0, 1};
    }
    float h = rectAspect / textureAspect;
    return {0, 1, 0.5f - h / 2, 0.5f + h / 2};
}

// Up to four stops along one side (a nine-slice's three pieces), kept on the stack: they are
// worked out for every picture drawn and every cover looked at, frame after frame.
class Stops {
public:
    Stops() = default;
    Stops(std::initializer_list<float> values) {
        for (float v : values) push_back(v);
    }
    void push_back(float v) { at_[n_++] = v; }
    std::size_t size() const { return n_; }
    float& operator[](std::size_t k) { return at_[k]; }
    float operator[](std::size_t k) const { return at_[k]; }
    float front() const { return at_[0]; }
    float back() const { return at_[n_ - 1]; }
    float* begin() { return at_.data(); }
    float* end() { return at_.data() + n_; }
    const float* begin() const { return at_.data(); }
    const float* end() const { return at_.data() + n_; }

private:
    std::array<float, 4> at_{};
    std::size_t n_ = 0;
};

// Columns and rows of a sprite's nine-slice (one each when not sliced) within `area`: the
// stops of the node's rectangle (us left to right, vs bottom to top) and of the texture (ss
// left to right, ts from 1 at the bottom to 0 at the top).
void Slices(const tk::DrawItem& item, const Sprite& sprite, float borderScale, std::array<float, 4> area,
            Stops& us, Stops& ss, Stops& vs, Stops& ts) {
    us = {area[0]};
    ss = {0};
    vs = {area[2]};
    ts = {1};
    if (sprite.Sliced() && item.size.x != 0 && item.size.y != 0) {
        float w = std::fabs(item.size.x), h = std::fabs(item.size.y);
        float l = sprite.left * borderScale / w, r = sprite.right * borderScale / w;
        float b = sprite.bottom * borderScale / h, t = sprite.top * borderScale / h;
        // Borders wider than the rectangle shrink together.
        if (l + r > 1) {
            float k = 1 / (l + r);
            l *= k;
            r *= k;
        }
        if (b + t > 1) {
            float k = 1 / (b + t);
            b *= k;
            t *= k;
        }
        us = {0, l, 1 - r};
        ss = {0, float(sprite.left) / sprite.width, 1 - float(sprite.right) / sprite.width};
        vs = {0, b, 1 - t};
        ts = {1, 1 - float(sprite.bottom) / sprite.height, float(sprite.top) / sprite.height};
    }
    us.push_back(area[1]);
    ss.push_back(1);
    vs.push_back(area[3]);
    ts.push_back(0);
}

// The whole output pixels [first, end) along one axis that a sprite's covered texture pixels
// [solidFrom, solidTo) surely paint over, given where its pieces fall: `pixels` the snapped
// piece edges (as DrawQuad snaps them), `texels` the matching texture edges. A filtered stretch
// reads a texel beyond where a pixel falls, and a stretch cut by a clip shifts by up to about
// one more: a pixel counts only when it falls two texels inside. Empty when mirrored.
std::pair<int, int> SolidSpan(Stops pixels, Stops texels, int solidFrom, int solidTo) {
    if (pixels.front() > pixels.back()) {
        std::reverse(pixels.begin(), pixels.end());
        std::reverse(texels.begin(), texels.end());
    }
    if (texels.front() > texels.back()) return {0, 0};
    constexpr float kReach = 2;
    float from = solidFrom + kReach, to = solidTo - kReach;
    if (to <= from) return {0, 0};
    // The output position a texture position is drawn at.
    auto place = [&](float texel) {
        for (std::size_t k = 0; k + 1 < pixels.size(); ++k) {
            if (texel > texels[k + 1] || texels[k + 1] <= texels[k]) continue;
            float along = std::max(0.0f, texel - texels[k]) / (texels[k + 1] - texels[k]);
            return pixels[k] + along * (pixels[k + 1] - pixels[k]);
        }
        return pixels.back();
    };
    return {static_cast<int>(std::ceil(place(from))), static_cast<int>(std::floor(place(to)))};
}

}  // namespace

Renderer::Renderer(SDL_Renderer& sdl, const Options& options)
    : sdl_(sdl), options_(options), fonts_(options.fontPath, options.searchSystemFonts), art_(sdl, fonts_), scaled_(sdl) {
    art_.beforeReplace = [this](SDL_Texture* texture) {
        scaled_.Forget(texture);
        ForgetBackdrops();
        ForgetBase();
        covers_.clear();
        shownCovers_.Forget();
    };
    fonts_.InstallMeasure();
    SDL_SetRenderDrawBlendMode(&sdl_, SDL_BLENDMODE_BLEND);
    software_ = IsSoftware(sdl_);
}

Renderer::~Renderer() {
    for (auto& t : texts_) SDL_DestroyTexture(t.texture);
    ForgetBackdrops();
}

void Renderer::ForgetBackdrops() {
    backdrops_.clear();
    stripNotKept_ = SIZE_MAX;
}

void Renderer::ForgetBase() {
    base_.items = 0;
    base_.held.clear();
    base_.changedAt.clear();
}

namespace {

blend::Pixels PixelsOf(const SDL_Surface& s) { return {static_cast<Uint32*>(s.pixels), s.pitch / 4}; }

// Frames between changes of motion that goes on.
constexpr std::uint64_t kGoingOn = 4;

// The most rectangles the base lists as held: a long list costs every pass.
constexpr std::size_t kHeldRects = 48;

// The parts of `r` outside `cut` (up to four).
void Subtract(const SDL_Rect& r, const SDL_Rect& cut, std::vector<SDL_Rect>& out) {
    SDL_Rect both{};
    if (!SDL_IntersectRect(&r, &cut, &both)) {
        out.push_back(r);
        return;
    }
    if (both.y > r.y) out.push_back({r.x, r.y, r.w, both.y - r.y});
    if (both.y + both.h < r.y + r.h) out.push_back({r.x, both.y + both.h, r.w, r.y + r.h - both.y - both.h});
    if (both.x > r.x) out.push_back({r.x, both.y, both.x - r.x, both.h});
    if (both.x + both.w < r.x + r.w) out.push_back({both.x + both.w, both.y, r.x + r.w - both.x - both.w, both.h});
}

}  // namespace

bool Renderer::BaseHolds(const SDL_Rect& pass) const {
    if (base_.items == 0) return false;
    std::vector<SDL_Rect> left{pass}, next;
    for (const SDL_Rect& held : base_.held) {
        next.clear();
        for (const SDL_Rect& r : left) Subtract(r, held, next);
        left.swap(next);
        if (left.empty()) return true;
    }
    return false;
}

void Renderer::LetGoOfBase(const SDL_Rect& changed) {
    if (SDL_RectEmpty(&changed)) return;
    // Asked twice for each change under a cover, every frame: mostly nothing held is touched.
    if (std::none_of(base_.held.begin(), base_.held.end(), [&](const SDL_Rect& r) { return Overlap(r, changed); })) return;
    std::vector<SDL_Rect> left;
    for (const SDL_Rect& r : base_.held) Subtract(r, changed, left);
    if (left.size() > kHeldRects) left.erase(left.begin(), left.end() - kHeldRects);
    base_.held.swap(left);
}

void Renderer::KeepBase(const SDL_Surface& target, const SDL_Rect& pass) {
    if (base_.width != target.w || base_.height != target.h || !base_.pixels) {
        base_.pixels.reset(new Uint32[static_cast<std::size_t>(target.w) * static_cast<std::size_t>(target.h)]);
        base_.width = target.w;
        base_.height = target.h;
        base_.held.clear();
    }
    blend::Copy(BasePixels().At(pass.x, pass.y), PixelsOf(target).At(pass.x, pass.y), pass.w, pass.h);
    // Rectangles that make one with the new one (a strip's text moving along it) become it;
    // what it holds whole need not be listed.
    SDL_Rect kept = pass;
    for (bool merged = true; merged;) {
        merged = false;
        for (auto it = base_.held.begin(); it != base_.held.end(); ++it) {
            SDL_Rect both{}, all{};
            SDL_UnionRect(&kept, &*it, &all);
            long overlap = SDL_IntersectRect(&kept, &*it, &both) ? Area(both) : 0;
            bool touching = Overlap(kept, *it) || (it->y == kept.y && it->h == kept.h) || (it->x == kept.x && it->w == kept.w);
            if (touching && Area(all) == Area(kept) + Area(*it) - overlap) {
                kept = all;
                base_.held.erase(it);
                merged = true;
                break;
            }
        }
    }
    if (base_.held.size() >= kHeldRects) base_.held.erase(base_.held.begin());
    base_.held.push_back(kept);
}

SDL_Surface* Renderer::DirectTarget() {
    if (!software_) return nullptr;
    SDL_Surface* target = options_.target;
    if (!target) {
        SDL_Window* window = SDL_RenderGetWindow(&sdl_);
        // The same surface the software renderer draws a window into.
        target = window ? SDL_GetWindowSurface(window) : nullptr;
    }
    if (!target || SDL_MUSTLOCK(target) || !target->format || target->format->BytesPerPixel != 4 ||
        target->format->Rmask != 0x00FF0000 || target->format->Gmask != 0x0000FF00 || target->format->Bmask != 0x000000FF) {
        return nullptr;
    }
    // What SDL has queued lies under what is written here.
    SDL_RenderFlush(&sdl_);
    return target;
}

SDL_Rect Renderer::DirectClip(const SDL_Surface& target) const {
    SDL_Rect all{0, 0, target.w, target.h}, clip{};
    if (!SDL_RenderIsClipEnabled(&sdl_)) return all;
    SDL_RenderGetClipRect(&sdl_, &clip);
    return SDL_IntersectRect(&clip, &all, &clip) ? clip : SDL_Rect{};
}

bool Renderer::BlitDirect(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color color, bool copy) {
    Uint32 format = 0;
    int access = 0, tw = 0, th = 0;
    if (SDL_QueryTexture(texture, &format, &access, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
        access != SDL_TEXTUREACCESS_STREAMING || src.x < 0 || src.y < 0 || src.x + src.w > tw || src.y + src.h > th) {
        return false;
    }
    SDL_Surface* target = DirectTarget();
    if (!target) return false;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return false;
    BlendDirect(*target, blend::ConstPixels(static_cast<const Uint32*>(pixels), pitch / 4).At(src.x, src.y), dst, color, copy);
    SDL_UnlockTexture(texture);
    return true;
}

bool Renderer::StretchDirect(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color color) {
    Uint32 format = 0;
    if (!scaled_.MayStretch(dst.w, dst.h) || SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0 ||
        format != SDL_PIXELFORMAT_ARGB8888) {
        return false;
    }
    SDL_Surface* target = DirectTarget();
    if (!target) return false;
    // Stretched whole, then cut by the clip, as a kept copy is: the pixels are the same.
    SDL_Surface* once = ScaledCopies::Stretched(texture, src, dst.w, dst.h);
    if (!once) return false;
    BlendDirect(*target, {static_cast<const Uint32*>(once->pixels), once->pitch / 4}, dst, color, false);
    SDL_FreeSurface(once);
    return true;
}

void Renderer::BlendDirect(SDL_Surface& target, blend::ConstPixels from, const SDL_Rect& dst, SDL_Color color, bool copy) {
    SDL_Rect clip = DirectClip(target), out{};
    if (!SDL_IntersectRect(&dst, &clip, &out)) return;
    from = from.At(out.x - dst.x, out.y - dst.y);
    blend::Pixels to = PixelsOf(target).At(out.x, out.y);
    if (copy) {
        blend::Copy(to, from, out.w, out.h);
    } else {
        blend::Over(to, from, out.w, out.h, {color.r, color.g, color.b, color.a});
    }
}

bool Renderer::FillDirect(const SDL_Rect& dst, SDL_Color color) {
    SDL_Surface* target = DirectTarget();
    if (!target) return false;
    SDL_Rect clip = DirectClip(*target), out{};
    if (!SDL_IntersectRect(&dst, &clip, &out)) return true;
    blend::Fill(PixelsOf(*target).At(out.x, out.y), out.w, out.h, {color.r, color.g, color.b, color.a});
    return true;
}

Viewport Renderer::CurrentViewport() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(&sdl_, &w, &h);
    return Viewport::Fit(w, h);
}

DrawnSize Renderer::DrawnPixels(const tk::DrawItem& item, const Viewport& vp) {
    float unitX = Length(item.axisX) * vp.pixelsPerWorld, unitY = Length(item.axisY) * vp.pixelsPerWorld;
    return {static_cast<int>(std::ceil(unitX * std::fabs(item.size.x))),
            static_cast<int>(std::ceil(unitY * std::fabs(item.size.y))), unitX, unitY};
}

void Renderer::AddArtNames(const tk::DrawItem& item, const Viewport& vp, std::vector<ArtRequest>& requests) {
    if (item.opacity <= 0.002f) return;  // as DrawItem: not drawn
    if (item.kind == tk::DrawKind::Image && !item.sprite.empty()) {
        requests.push_back({item.sprite, DrawnPixels(item, vp)});
    }
    if (item.kind == tk::DrawKind::Particles) requests.insert(requests.end(), {{"@spark"}, {"ui/glow"}});
}

void Renderer::Settle(tk::DrawList& list) const {
    for (auto& item : list.items) {
        if (item.kind != tk::DrawKind::Image || item.sprite.empty() || item.fillMethod != tk::FillMethod::None) continue;
        if (item.size.x != item.size.y || item.axisX.y == 0) continue;  // not square, or not turned
        float unit = Length(item.axisX);
        if (std::fabs(unit - Length(item.axisY)) > 1e-4f * unit) continue;  // squeezed: a turn shows
        const Sprite* sprite = art_.PaintedSprite(item.sprite);
        if (!sprite || !sprite->round || sprite->Sliced()) continue;
        // The same centre and size, unturned.
        tk::Vec2 centre = item.LocalToWorld(RectPoint(item, 0.5f, 0.5f));
        item.axisX = {unit, 0};
        item.axisY = {0, unit};
        item.origin = centre - item.axisX * RectPoint(item, 0.5f, 0.5f).x - item.axisY * RectPoint(item, 0.5f, 0.5f).y;
        item.quad = {item.LocalToWorld(RectPoint(item, 0, 0)), item.LocalToWorld(RectPoint(item, 1, 0)),
                     item.LocalToWorld(RectPoint(item, 1, 1)), item.LocalToWorld(RectPoint(item, 0, 1))};
    }
}

SDL_Rect Renderer::OpaquePixels(const tk::DrawItem& item, const Viewport& vp, std::size_t index, bool* settled) const {
    if (settled) *settled = true;
    if (item.kind != tk::DrawKind::Image || item.opacity < 1 || item.cornerRadius > 0) return {};
    if (item.fillMethod != tk::FillMethod::None && item.fillAmount < 1) return {};
    if (item.axisX.y != 0 || item.axisY.x != 0) return {};  // turned: its corners leave gaps
    // Asked of every item over a change, frame after frame, of items that mostly stay put.
    CoverKey key{item.quad,     item.axisX,          item.axisY,      item.size,      item.pivot,
                 item.clip,     item.fillAmount,     item.clipped,    item.preserveAspect, item.fillMethod,
                 vp.outputWidth, vp.outputHeight};
    if (index < covers_.size()) {
        const Cover& known = covers_[index];
        if (known.found && known.node == item.node && known.key == key && known.sprite == item.sprite) return known.pixels;
    }
    ++coversWorkedOut_;
    SDL_Rect r{};
    const Sprite* sprite = item.sprite.empty() ? nullptr : art_.PaintedSprite(item.sprite);
    if (!item.sprite.empty() && (!sprite || !sprite->texture || SDL_RectEmpty(&sprite->solid))) {
        // Art painted ahead may not be in yet.
        if (settled) *settled = false;
        return {};
    }
    if (!sprite || (sprite->opaque && !item.preserveAspect)) {
        tk::Vec2 a = vp.ToPixel(item.quad[0]), b = vp.ToPixel(item.quad[2]);
        // The whole pixels its fill or blit snaps to (DrawQuad, FillQuad).
        int x0 = static_cast<int>(RoundToLong(std::min(a.x, b.x))), x1 = static_cast<int>(RoundToLong(std::max(a.x, b.x)));
        int y0 = static_cast<int>(RoundToLong(std::min(a.y, b.y))), y1 = static_cast<int>(RoundToLong(std::max(a.y, b.y)));
        r = {x0, y0, x1 - x0, y1 - y0};
    } else {
        // Its covered inside, through the pieces DrawImage blits (a radial fill draws otherwise).
        if (item.fillMethod == tk::FillMethod::Radial360) return {};
        Stops us, ss, vs, ts;
        Slices(item, *sprite, sprite->borderScale, PictureArea(item, *sprite), us, ss, vs, ts);
        Stops xs, ys;
        for (float u : us) xs.push_back(std::round(ToPixel(item, vp, RectPoint(item, u, 0)).x));
        for (float v : vs) ys.push_back(std::round(ToPixel(item, vp, RectPoint(item, 0, v)).y));
        // The texture edges DrawQuad's source rectangles round to.
        for (float& s : ss) s = static_cast<float>(RoundToLong(s * sprite->width));
        for (float& t : ts) t = static_cast<float>(RoundToLong(t * sprite->height));
        const SDL_Rect& solid = sprite->solid;
        auto [x0, x1] = SolidSpan(xs, ss, solid.x, solid.x + solid.w);
        auto [y0, y1] = SolidSpan(ys, ts, solid.y, solid.y + solid.h);
        r = {x0, y0, x1 - x0, y1 - y0};
    }
    if (r.w <= 0 || r.h <= 0) r = {};
    if (item.clipped && !SDL_RectEmpty(&r)) {
        SDL_Rect own = ClipPixels(item, vp);
        if (!SDL_IntersectRect(&r, &own, &r)) r = {};
    }
    if (index < covers_.size()) covers_[index] = {item.node, key, item.sprite, r, true};
    return r;
}

void Renderer::FitShownCovers(std::size_t items, const Viewport& vp) const {
    ShownCovers& kept = shownCovers_;
    if (kept.known.size() != items || kept.outputWidth != vp.outputWidth || kept.outputHeight != vp.outputHeight) {
        kept.pixels.assign(items, SDL_Rect{});
        kept.known.assign(items, 0);
        kept.outputWidth = vp.outputWidth;
        kept.outputHeight = vp.outputHeight;
    }
}

SDL_Rect Renderer::CoverAt(const tk::DrawItem& item, const Viewport& vp, std::size_t index, bool changed) const {
    ShownCovers& kept = shownCovers_;
    if (index >= kept.known.size()) return OpaquePixels(item, vp, index);
    if (!changed && kept.known[index]) return kept.pixels[index];
    bool settled = true;
    SDL_Rect r = OpaquePixels(item, vp, index, &settled);
    // A changed item may or may not go on screen as it is now.
    kept.known[index] = !changed && settled;
    kept.pixels[index] = r;
    return r;
}

std::size_t Renderer::HideCovered(tk::DrawList& shown, tk::DrawList& next) {
    tk::DrawDiff changes;
    tk::FindChanges(shown, next, changes);
    return HideCovered(shown, next, changes);
}

std::size_t Renderer::HideCovered(tk::DrawList& shown, tk::DrawList& next, tk::DrawDiff& changes) {
    if (!changes.sameLength) {
        shownCovers_.Forget();
        return 0;
    }
    Viewport vp = CurrentViewport();
    covers_.resize(next.items.size());
    FitShownCovers(next.items.size(), vp);
    // Which items changed, as the walk below meets them: the place of its change, plus one
    // (0: unchanged).
    changedFlags_.assign(next.items.size(), 0);
    for (std::size_t k = 0; k < changes.changed.size(); ++k) changedFlags_[changes.changed[k]] = static_cast<std::uint32_t>(k + 1);
    // The list on screen was drawn by a partial redraw: its items' bounds are known.
    const bool drawnBounds = bounds_.size() == shown.items.size() && boundsViewport_.outputWidth == vp.outputWidth &&
                             boundsViewport_.outputHeight == vp.outputHeight;
    std::size_t hidden = 0;
    std::vector<SDL_Rect> covers;  // of the items after the one looked at, found once
    std::size_t coversFrom = next.items.size();
    // Asked of each changed item against each cover: kept to a few compares.
    auto inside = [](const SDL_Rect& inner, const SDL_Rect& outer) {
        return inner.w <= 0 || inner.h <= 0 ||
               (inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
                inner.y + inner.h <= outer.y + outer.h);
    };
    // Things that move under a panel mostly lie under the same cover: it is tried first.
    std::size_t lastHolder = 0;
    constexpr std::uint32_t kTaken = UINT32_MAX;
    // Each change's rectangles first, which cost little: an item no cover holds is not looked
    // at further (a text its rectangle holds may be missed: it is only drawn).
    auto box = [&](const tk::DrawItem& item) {
        tk::Vec2 a = vp.ToPixel(item.quad[0]), b = vp.ToPixel(item.quad[2]);
        SDL_Rect r{static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::min(a.y, b.y)),
                   static_cast<int>(std::fabs(b.x - a.x)), static_cast<int>(std::fabs(b.y - a.y))};
        if (!item.clipped) return r;
        SDL_Rect own = ClipPixels(item, vp);
        return SDL_IntersectRect(&r, &own, &r) ? r : SDL_Rect{};
    };
    roughs_.clear();
    // What a cover must reach to hold any change at all: the smallest change's size, somewhere
    // in the rectangle around them all. Most opaque insides (every star's) reach neither.
    int leastW = INT_MAX, leastH = INT_MAX;
    SDL_Rect around{};
    for (std::uint32_t i : changes.changed) {
        const Rough& r = roughs_.emplace_back(Rough{box(shown.items[i]), box(next.items[i])});
        leastW = std::min(leastW, std::max(r.was.w, r.is.w));
        leastH = std::min(leastH, std::max(r.was.h, r.is.h));
        for (const SDL_Rect& part : {r.was, r.is}) {
            if (SDL_RectEmpty(&part)) continue;
            if (SDL_RectEmpty(&around)) {
                around = part;
            } else {
                SDL_UnionRect(&around, &part, &around);
            }
        }
    }
    auto mayHoldAChange = [&](const SDL_Rect& cover) {
        return leastW <= 0 || leastH <= 0 || (cover.w >= leastW && cover.h >= leastH && Overlap(cover, around));
    };
    // A changed item is worth working out as a cover only where it could hold a change under
    // it: the pulsing stars of a hint, each changed and each opaque inside, hold none.
    auto mayHoldAChangeUnder = [&](std::size_t j) {
        SDL_Rect b = roughs_[changedFlags_[j] - 1].is;
        b = {b.x - 2, b.y - 2, b.w + 4, b.h + 4};  // what its opaque pixels round to stays inside
        // The changes are in list order; those taken already (marked, the highest) end the look.
        for (std::size_t k = 0; k < changes.changed.size() && changes.changed[k] < j; ++k) {
            if (inside(roughs_[k].was, b) && inside(roughs_[k].is, b)) return true;
        }
        return false;
    };
    for (auto at = changes.changed.rbegin(); at != changes.changed.rend(); ++at) {
        const std::size_t i = *at;
        const tk::DrawItem& before = shown.items[i];
        tk::DrawItem& after = next.items[i];
        if (before.node != after.node || before.kind != after.kind || after.kind == tk::DrawKind::Particles) continue;
        // The opaque items drawn after this one (the list is walked backwards).
        for (; coversFrom > i + 1; --coversFrom) {
            const std::size_t j = coversFrom - 1;
            const bool changed = changedFlags_[j] != 0;
            if (changed && !mayHoldAChangeUnder(j)) continue;
            SDL_Rect r = CoverAt(next.items[j], vp, j, changed);
            if (!SDL_RectEmpty(&r) && mayHoldAChange(r)) covers.push_back(r);
        }
        if (covers.empty()) continue;
        const Rough& rough = roughs_[static_cast<std::size_t>(changes.changed.rend() - at) - 1];
        const SDL_Rect roughWas = rough.was, roughIs = rough.is;
        auto holds = [&](const SDL_Rect& was, const SDL_Rect& is) {
            auto both = [&](const SDL_Rect& c) { return inside(was, c) && inside(is, c); };
            if (lastHolder < covers.size() && both(covers[lastHolder])) return true;
            for (std::size_t k = 0; k < covers.size(); ++k) {
                if (both(covers[k])) {
                    lastHolder = k;
                    return true;
                }
            }
            return false;
        };
        if (!holds(roughWas, roughIs)) continue;
        SDL_Rect was = drawnBounds ? bounds_[i] : Bounds(before, vp), is = Bounds(after, vp);
        if (!holds(was, is)) continue;
        // Taken as on screen: the cover paints over where it was and where it is either way.
        // Set back instead, a change that ends under a cover would be found again every frame.
        shown.items[i] = after;
        if (drawnBounds) bounds_[i] = is;
        shownCovers_.known[i] = 0;
        if (i < base_.items) {
            LetGoOfBase(was);
            LetGoOfBase(is);
        }
        *at = kTaken;
        ++hidden;
    }
    std::erase(changes.changed, kTaken);
    return hidden;
}

void Renderer::Draw(const tk::DrawList& list) {
    Viewport vp = CurrentViewport();
    shownCovers_.Forget();
    std::vector<ArtRequest> names;
    for (auto& item : list.items) AddArtNames(item, vp, names);
    art_.Prepare(names);
    SDL_RenderSetClipRect(&sdl_, nullptr);
    SDL_Color bar = ToSdl(options_.barColor, 1);
    SDL_SetRenderDrawColor(&sdl_, bar.r, bar.g, bar.b, 255);
    SDL_RenderClear(&sdl_);
    // Everything left and right of the design is bar.
    baseClip_ = DesignColumns(vp);
    SDL_RenderSetClipRect(&sdl_, &baseClip_);
    for (auto& item : list.items) DrawItem(item, vp);
    SDL_RenderSetClipRect(&sdl_, nullptr);
    bounds_.clear();  // the next partial redraw finds them all
    ForgetBackdrops();
    ForgetBase();
    lastPasses_.clear();
    firsts_.clear();
    lastFirsts_.clear();
}

SDL_Rect Renderer::DesignColumns(const Viewport& vp) const {
    return {static_cast<int>(std::floor(vp.DesignLeft())), 0,
            static_cast<int>(std::ceil(vp.DesignRight() - std::floor(vp.DesignLeft()))), vp.outputHeight};
}

SDL_Rect Renderer::ClipPixels(const tk::DrawItem& item, const Viewport& vp) const {
    tk::Vec2 a = vp.ToPixel({item.clip[0], item.clip[1]}), b = vp.ToPixel({item.clip[2], item.clip[3]});
    // Edges rounded to the nearest pixel boundary, so that neighbouring clips neither overlap
    // nor leave a gap.
    int x0 = static_cast<int>(RoundToLong(std::min(a.x, b.x))), x1 = static_cast<int>(RoundToLong(std::max(a.x, b.x)));
    int y0 = static_cast<int>(RoundToLong(std::min(a.y, b.y))), y1 = static_cast<int>(RoundToLong(std::max(a.y, b.y)));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Renderer::DrawItem(const tk::DrawItem& item, const Viewport& vp) {
    if (item.opacity <= 0.002f) return;
    ++itemsDrawn_;
    if (item.clipped) {
        SDL_Rect own = ClipPixels(item, vp), both{};
        if (!SDL_IntersectRect(&own, &baseClip_, &both)) return;
        SDL_RenderSetClipRect(&sdl_, &both);
    }
    switch (item.kind) {
    case tk::DrawKind::Image: DrawImage(item, vp); break;
    case tk::DrawKind::Text: DrawText(item, vp); break;
    case tk::DrawKind::Particles: DrawParticles(item, vp); break;
    }
    if (item.clipped) SDL_RenderSetClipRect(&sdl_, &baseClip_);
}

SDL_Rect Renderer::Bounds(const tk::DrawItem& item, const Viewport& vp) {
    if (item.opacity <= 0.002f) return {};
    std::array<tk::Vec2, 4> px{};
    switch (item.kind) {
    case tk::DrawKind::Image:
        for (int i = 0; i < 4; ++i) px[i] = vp.ToPixel(item.quad[i]);
        break;
    case tk::DrawKind::Text: {
        Corners c{};
        if (!PlaceText(item, vp, c)) return {};
        for (int i = 0; i < 4; ++i) px[i] = c.p[i];
        break;
    }
    case tk::DrawKind::Particles: {
        // Sparks fly up to about 220 units out (reach, fall and their own size); the flash
        // reaches 130 × √2.
        constexpr float kReach = 240;
        px = {ToPixel(item, vp, {-kReach, -kReach}), ToPixel(item, vp, {kReach, -kReach}),
              ToPixel(item, vp, {kReach, kReach}), ToPixel(item, vp, {-kReach, kReach})};
        break;
    }
    }
    float x0 = px[0].x, x1 = px[0].x, y0 = px[0].y, y1 = px[0].y;
    for (auto& p : px) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    if (!(x1 > x0 && y1 > y0) || !std::isfinite(x0 + x1 + y0 + y1)) return {};
    constexpr int kMargin = 2;  // edge rounding and the filter's reach
    SDL_Rect r{static_cast<int>(std::floor(x0)) - kMargin, static_cast<int>(std::floor(y0)) - kMargin, 0, 0};
    r.w = static_cast<int>(std::ceil(x1)) + kMargin - r.x;
    r.h = static_cast<int>(std::ceil(y1)) + kMargin - r.y;
    SDL_Rect output{0, 0, vp.outputWidth, vp.outputHeight}, clipped{};
    if (item.clipped) {
        SDL_Rect own = ClipPixels(item, vp);
        if (!SDL_IntersectRect(&output, &own, &output)) return {};
    }
    return SDL_IntersectRect(&r, &output, &clipped) ? clipped : SDL_Rect{};
}

bool Renderer::DrawChanges(const tk::DrawList& shown, const tk::DrawList& next, std::vector<SDL_Rect>* redrawn,
                           const tk::DrawDiff* changed) {
    Viewport vp = CurrentViewport();
    std::vector<SDL_Rect> dirty;
    // The bounds of the items drawn last are known; only those of changed items are found.
    bool known = bounds_.size() == shown.items.size() && boundsViewport_.outputWidth == vp.outputWidth &&
                 boundsViewport_.outputHeight == vp.outputHeight;
    // Filled in the storage of the frame before's, then swapped in.
    std::vector<SDL_Rect>& bounds = boundsNext_;
    bounds.assign(next.items.size(), SDL_Rect{});
    auto add = [&](SDL_Rect r) {
        if (SDL_RectEmpty(&r)) return;
        // Overlapping rectangles merge when their union costs no more than drawing both (a
        // pass of its own costs about kPassPixels): a group of pulsing stars is drawn star by
        // star, not as the box around it.
        for (std::size_t i = 0; i < dirty.size();) {
            SDL_Rect both{};
            SDL_UnionRect(&dirty[i], &r, &both);
            if (Overlap(dirty[i], r) && Area(both) <= Area(dirty[i]) + Area(r) + kPassPixels) {
                r = both;
                dirty.erase(dirty.begin() + static_cast<std::ptrdiff_t>(i));
                i = 0;
            } else {
                ++i;
            }
        }
        dirty.push_back(r);
    };
    std::vector<Change> changes;
    std::size_t count = std::max(shown.items.size(), next.items.size());
    // Another list: the base and what it knew of each item start afresh.
    if (!known || next.items.size() != shown.items.size() || next.items.size() != base_.changedAt.size()) {
        ForgetBase();
        base_.changedAt.assign(next.items.size(), 0);
    }
    const std::uint64_t frame = ++base_.frames;
    std::size_t lowestMoving = count;  // the first item that changed in one of the last frames too
    std::vector<std::size_t> changedUnder;  // changed items under the base
    // The changes found already, walked in step with the items.
    const bool found = changed && changed->sameLength && shown.items.size() == next.items.size();
    std::size_t nextChange = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const tk::DrawItem* before = i < shown.items.size() ? &shown.items[i] : nullptr;
        const tk::DrawItem* after = i < next.items.size() ? &next.items[i] : nullptr;
        bool same = false;
        if (found) {
            same = nextChange >= changed->changed.size() || changed->changed[nextChange] != i;
            if (!same) ++nextChange;
        } else {
            same = before && after && *before == *after;
        }
        if (same) {
            bounds[i] = known ? bounds_[i] : Bounds(*after, vp);
            continue;
        }
        if (i < base_.changedAt.size()) {
            if (base_.changedAt[i] > 0 && base_.changedAt[i] + kGoingOn >= frame) lowestMoving = std::min(lowestMoving, i);
            base_.changedAt[i] = frame;
        }
        if (i < base_.items) changedUnder.push_back(i);
        if (before) changes.push_back({i, known ? bounds_[i] : Bounds(*before, vp)});
        if (after) changes.push_back({i, bounds[i] = Bounds(*after, vp)});
    }
    // What the changed items covered on screen no longer holds.
    FitShownCovers(next.items.size(), vp);
    if (shown.items.size() != next.items.size()) shownCovers_.Forget();
    for (const Change& c : changes) {
        if (c.item < shownCovers_.known.size()) shownCovers_.known[c.item] = 0;
    }
    for (const Change& c : changes) add(c.rect);
    if (!known) ForgetBackdrops();
    // The base lies under every motion that goes on: one lower down makes it stand for fewer
    // items, and nothing kept of it holds. A one-off change under it (a balance ticking)
    // only lets go of where that item was and is.
    if (lowestMoving < next.items.size() && (base_.items == 0 || lowestMoving < base_.items)) {
        base_.items = lowestMoving;
        base_.held.clear();
    } else {
        for (std::size_t i : changedUnder) {
            LetGoOfBase(known ? bounds_[i] : Bounds(shown.items[i], vp));
            LetGoOfBase(bounds[i]);
        }
    }
    bounds_.swap(boundsNext_);
    boundsViewport_ = vp;
    if (dirty.empty()) return false;
    constexpr std::size_t kMaxRects = 64;  // beyond this, one pass over the union is cheaper
    if (dirty.size() > kMaxRects) {
        SDL_Rect all = dirty[0];
        for (auto& r : dirty) SDL_UnionRect(&all, &r, &all);
        dirty = {all};
    }
    if (shown.items.size() == next.items.size()) {
        for (SDL_Rect& r : dirty) TrimCovered(shown, next, changes, bounds_, vp, r);
        std::erase_if(dirty, [](const SDL_Rect& r) { return SDL_RectEmpty(&r); });
        if (dirty.empty()) return false;
    }

    SDL_Rect columns = DesignColumns(vp);
    // The art of the items about to be drawn again, painted together.
    std::vector<ArtRequest> names;
    touching_.clear();
    SDL_Rect around = dirty[0];  // most items lie outside every dirty rectangle
    for (const SDL_Rect& r : dirty) SDL_UnionRect(&around, &r, &around);
    for (std::size_t i = 0; i < next.items.size(); ++i) {
        if (!Overlap(bounds_[i], around)) continue;
        if (std::any_of(dirty.begin(), dirty.end(), [&](const SDL_Rect& r) { return Overlap(bounds_[i], r); })) {
            AddArtNames(next.items[i], vp, names);
            touching_.push_back(i);
        }
    }
    art_.Prepare(names);
    for (const SDL_Rect& r : dirty) {
        // As Draw: bar colour first, then the items, inside the design's columns. The clearing
        // waits: a kept backdrop or the base copied over the whole pass makes it needless.
        unclearedPass_ = r;
        if (!SDL_IntersectRect(&r, &columns, &baseClip_)) {
            ClearPass();
            continue;
        }
        SDL_RenderSetClipRect(&sdl_, &baseClip_);
        std::size_t first = DrawBackdrop(shown, next, bounds_, r, vp);
        ClearPass();
        // What reaches into a pass reaches into a dirty rectangle: only those are looked at.
        for (auto at = std::lower_bound(touching_.begin(), touching_.end(), first); at != touching_.end(); ++at) {
            if (Overlap(bounds_[*at], baseClip_)) DrawItem(next.items[*at], vp);
        }
    }
    SDL_RenderSetClipRect(&sdl_, nullptr);
    lastPasses_ = dirty;
    lastFirsts_.swap(firsts_);
    firsts_.clear();
    if (redrawn) *redrawn = std::move(dirty);
    return true;
}

void Renderer::ClearPass() {
    if (!unclearedPass_) return;
    SDL_Rect r = *std::exchange(unclearedPass_, std::nullopt);
    SDL_Color bar = ToSdl(options_.barColor, 1);
    SDL_RenderSetClipRect(&sdl_, &r);
    if (!FillDirect(r, bar)) {
        SDL_SetRenderDrawBlendMode(&sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(&sdl_, bar.r, bar.g, bar.b, 255);
        SDL_RenderFillRect(&sdl_, &r);
        SDL_SetRenderDrawBlendMode(&sdl_, SDL_BLENDMODE_BLEND);
    }
    SDL_RenderSetClipRect(&sdl_, &baseClip_);
}

void Renderer::TrimCovered(const tk::DrawList& shown, const tk::DrawList& next, const std::vector<Change>& changes,
                           const std::vector<SDL_Rect>& bounds, const Viewport& vp, SDL_Rect& pass) const {
    std::size_t last = 0;  // the last item that changed in the pass
    for (const Change& c : changes) {
        if (Overlap(c.rect, pass)) last = std::max(last, c.item);
    }
    for (std::size_t i = last + 1; i < next.items.size() && !SDL_RectEmpty(&pass); ++i) {
        if (!Overlap(bounds[i], pass) || !(shown.items[i] == next.items[i])) continue;
        SDL_Rect c = CoverAt(next.items[i], vp, i, false);
        if (SDL_RectEmpty(&c)) continue;
        int top = pass.y, bottom = pass.y + pass.h, left = pass.x, right = pass.x + pass.w;
        // Across the whole pass one way, the cover cuts off what it holds at either end.
        if (c.x <= left && c.x + c.w >= right) {
            if (c.y <= top && c.y + c.h > top) top = c.y + c.h;
            if (c.y < bottom && c.y + c.h >= bottom) bottom = c.y;
        } else if (c.y <= top && c.y + c.h >= bottom) {
            if (c.x <= left && c.x + c.w > left) left = c.x + c.w;
            if (c.x < right && c.x + c.w >= right) right = c.x;
        }
        pass = right > left && bottom > top ? SDL_Rect{left, top, right - left, bottom - top} : SDL_Rect{};
    }
}

std::size_t Renderer::DrawBackdrop(const tk::DrawList& shown, const tk::DrawList& next, const std::vector<SDL_Rect>& bounds,
                                   const SDL_Rect& pass, const Viewport& vp) {
    // The first item of the pass that is not as it was drawn last: what lies under it stays.
    // A pass of DrawChanges lies in its dirty rectangles: only the items touching them are
    // looked at. A strip reaches further.
    auto differs = [&](std::size_t i) {
        return Overlap(bounds[i], baseClip_) && (i >= shown.items.size() || !(shown.items[i] == next.items[i]));
    };
    std::size_t first = next.items.size();
    if (strip_) {
        for (std::size_t i = 0; i < next.items.size(); ++i) {
            if (differs(i)) {
                first = i;
                break;
            }
        }
    } else {
        auto at = std::find_if(touching_.begin(), touching_.end(), differs);
        if (at != touching_.end()) first = *at;
    }
    SDL_Rect columns = DesignColumns(vp);
    // The highest item under `first` whose opaque inside holds all of `area` (a panel under a
    // pulsing button): nothing under it shows there, however it moves. 0 when there is none.
    auto lowestShown = [&](const SDL_Rect& area) {
        SDL_Rect inside{};
        if (!SDL_IntersectRect(&area, &columns, &inside)) return std::size_t{0};
        for (std::size_t i = first; i-- > 0;) {
            if (!Overlap(bounds[i], inside)) continue;
            // Under `first`, what reaches into the pass is as it was drawn.
            SDL_Rect cover = CoverAt(next.items[i], vp, i, false);
            if (!SDL_RectEmpty(&cover) && Inside(inside, cover)) return i;
        }
        return std::size_t{0};
    };
    // The items from `from` under `first` that reach into `area`, compared with a kept list as
    // they go.
    auto under = [&](const SDL_Rect& area, const std::vector<tk::DrawItem>* kept, std::size_t from) {
        SDL_Rect inside{};
        std::size_t n = 0;
        if (!SDL_IntersectRect(&area, &columns, &inside)) return kept ? kept->empty() : true;
        for (std::size_t i = from; i < first; ++i) {
            if (!Overlap(bounds[i], inside)) continue;
            if (kept && (n >= kept->size() || !((*kept)[n] == next.items[i]))) return false;
            ++n;
        }
        return !kept || n == kept->size();
    };
    auto fromKept = [&] {
        for (auto& b : backdrops_) {
            if (b.under.empty() || !Overlap(b.rect, pass)) continue;
            if (!Inside(pass, b.rect) || !under(b.rect, &b.under, b.from)) continue;
            SDL_Surface* target = DirectTarget();
            if (!target) return false;
            blend::ConstPixels kept(b.pixels.data(), b.rect.w);
            blend::Copy(PixelsOf(*target).At(pass.x, pass.y), kept.At(pass.x - b.rect.x, pass.y - b.rect.y), pass.w, pass.h);
            unclearedPass_.reset();
            firsts_.push_back(first);
            // Most recently used last: the one let go is the oldest unused.
            std::rotate(&b, &b + 1, backdrops_.data() + backdrops_.size());
            return true;
        }
        return false;
    };
    if (fromKept()) return first;
    // A text scrolling along a strip (motion under a clip that goes on) is kept under whole,
    // once: each step's rectangle differs, but all lie in the strip.
    bool keptStrip = false;
    if (first < next.items.size() && first < shown.items.size() && !strip_ && first != stripNotKept_) {
        const tk::DrawItem& item = next.items[first];
        SDL_Rect within{}, strip{};
        SDL_Surface* target = DirectTarget();
        bool goesOn = std::find(lastFirsts_.begin(), lastFirsts_.end(), first) != lastFirsts_.end();
        if (target && goesOn && item.clipped && item.slowMotion && item.node == shown.items[first].node &&
            SDL_IntersectRect(&pass, &columns, &within)) {
            SDL_Rect clip = ClipPixels(item, vp), window{0, 0, target->w, target->h};
            constexpr int kLargestStrip = 8;  // of the window, as a kept backdrop
            if (SDL_IntersectRect(&clip, &window, &strip) && SDL_IntersectRect(&strip, &columns, &strip) &&
                !SDL_RectEquals(&strip, &within) && Inside(within, strip) &&
                Area(strip) * kLargestStrip <= static_cast<long>(vp.outputWidth) * vp.outputHeight) {
                // Drawn under over the whole strip and kept, then the window put back as it was.
                std::vector<Uint32>& saved = stripSaved_;
                saved.resize(static_cast<std::size_t>(strip.w) * static_cast<std::size_t>(strip.h));
                blend::Copy({saved.data(), strip.w}, PixelsOf(*target).At(strip.x, strip.y), strip.w, strip.h);
                SDL_Rect passClip = baseClip_;
                baseClip_ = strip;
                SDL_RenderSetClipRect(&sdl_, &baseClip_);
                std::optional<SDL_Rect> uncleared = std::exchange(unclearedPass_, strip);
                strip_ = true;
                DrawBackdrop(shown, next, bounds, strip, vp);
                ClearPass();
                strip_ = false;
                unclearedPass_ = uncleared;
                target = DirectTarget();
                blend::Copy(PixelsOf(*target).At(strip.x, strip.y), {saved.data(), strip.w}, strip.w, strip.h);
                baseClip_ = passClip;
                SDL_RenderSetClipRect(&sdl_, &baseClip_);
                keptStrip = true;
            }
        }
    }
    if (keptStrip) {
        if (fromKept()) return first;
        // Nothing worth keeping lies under the strip (the base holds it): not tried again.
        stripNotKept_ = first;
    }
    firsts_.push_back(first);
    // Drawn as usual, from the base when it holds the rectangle; kept when the same rectangle
    // was drawn again the frame before (motion that goes on, not a one-off change), and it
    // is small.
    std::vector<tk::DrawItem> drawn;
    const std::size_t from = lowestShown(pass);
    std::size_t start = from;
    SDL_Surface* target = DirectTarget();
    SDL_Rect inside{0, 0, target ? target->w : 0, target ? target->h : 0}, both{};
    bool whole = target && SDL_IntersectRect(&pass, &inside, &both) && SDL_RectEquals(&both, &pass);
    bool baseUnder = whole && base_.items > from && base_.items <= first;
    if (baseUnder && base_.width == target->w && base_.height == target->h && BaseHolds(pass)) {
        blend::Copy(PixelsOf(*target).At(pass.x, pass.y), BasePixels().At(pass.x, pass.y), pass.w, pass.h);
        unclearedPass_.reset();
        start = base_.items;
        for (std::size_t i = from; i < start; ++i) {
            if (Overlap(bounds[i], baseClip_)) drawn.push_back(next.items[i]);
        }
    }
    ClearPass();
    // Kept, the pixels would spare drawing something, and something that stays.
    bool drewUnder = false, underMoves = false;
    for (std::size_t i = start; i < first; ++i) {
        if (baseUnder && i == base_.items && start == from) KeepBase(*DirectTarget(), pass);
        if (!Overlap(bounds[i], baseClip_)) continue;
        DrawItem(next.items[i], vp);
        drawn.push_back(next.items[i]);
        drewUnder = true;
        if (i < base_.changedAt.size() && base_.changedAt[i] > 0 && base_.changedAt[i] + kGoingOn >= base_.frames) {
            underMoves = true;
        }
    }
    if (baseUnder && first == base_.items && start == from) KeepBase(*DirectTarget(), pass);
    constexpr int kLargestPart = 8;  // of the window: a larger rectangle is not kept
    // Motion that goes on: the same rectangle drawn again, or the same item first of a pass
    // again (a pulse, whose rectangle differs frame by frame but lies within its largest).
    bool again = std::any_of(lastPasses_.begin(), lastPasses_.end(), [&](const SDL_Rect& r) { return SDL_RectEquals(&r, &pass); }) ||
                 std::find(lastFirsts_.begin(), lastFirsts_.end(), first) != lastFirsts_.end();
    // Not what only copies the base, nor what lies over motion (an icon on a pulsing button):
    // the few kept are for what they hold.
    if (!whole || drawn.size() < 2 || !again || !drewUnder || underMoves ||
        Area(pass) * kLargestPart > static_cast<long>(vp.outputWidth) * vp.outputHeight) {
        return first;
    }
    std::vector<Uint32> pixels(static_cast<std::size_t>(pass.w) * static_cast<std::size_t>(pass.h));
    // DirectTarget again: what SDL drew for the items above is done first.
    blend::Copy({pixels.data(), pass.w}, PixelsOf(*DirectTarget()).At(pass.x, pass.y), pass.w, pass.h);
    // One over the same item that the new one holds whole is of no more use.
    std::erase_if(backdrops_, [&](const Backdrop& b) {
        SDL_Rect within{};
        return b.first == first && SDL_IntersectRect(&b.rect, &pass, &within) && SDL_RectEquals(&within, &b.rect);
    });
    constexpr std::size_t kKept = 4;
    if (backdrops_.size() >= kKept) backdrops_.erase(backdrops_.begin());
    backdrops_.push_back({pass, std::move(drawn), std::move(pixels), first, from});
    return first;
}

void Renderer::DrawImage(const tk::DrawItem& item, const Viewport& vp) {
    const Sprite* sprite = nullptr;
    float borderScale = 1;
    bool plain = false;
    if (item.sprite.empty()) {
        if (item.cornerRadius > 0) {
            sprite = &art_.Rounded();
            borderScale = item.cornerRadius / std::max(sprite->left, 1);
        } else {
            sprite = &art_.Plain();
            plain = true;
        }
    } else {
        bool known = true;
        sprite = &art_.Get(item.sprite, &known, DrawnPixels(item, vp));
        borderScale = sprite->borderScale;
        if (!known) {
            float r = item.cornerRadius > 0 ? item.cornerRadius
                                            : 0.18f * std::min(std::fabs(item.size.x), std::fabs(item.size.y));
            borderScale = r / std::max(sprite->left, 1);
        }
    }
    if (!sprite->texture) return;
    SDL_Color color = ToSdl(item.color, item.opacity);
    auto [u0, u1, v0, v1] = PictureArea(item, *sprite);
    if (item.fillMethod == tk::FillMethod::Radial360) {
        if (item.fillAmount > 0) DrawRadial(item, vp, *sprite, color, u0, u1, v0, v1);
        return;
    }

    Stops us, ss, vs, ts;
    Slices(item, *sprite, borderScale, {u0, u1, v0, v1}, us, ss, vs, ts);
    for (std::size_t row = 0; row + 1 < vs.size(); ++row) {
        for (std::size_t col = 0; col + 1 < us.size(); ++col) {
            Patch p{us[col], us[col + 1], vs[row], vs[row + 1], ss[col], ss[col + 1], ts[row + 1], ts[row]};
            if (p.u1 - p.u0 <= 1e-6f || p.v1 - p.v0 <= 1e-6f) continue;
            if (item.fillMethod == tk::FillMethod::Horizontal && !ClipPatch(p, u0 + (u1 - u0) * item.fillAmount, true)) continue;
            if (item.fillMethod == tk::FillMethod::Vertical && !ClipPatch(p, v0 + (v1 - v0) * item.fillAmount, false)) continue;
            Corners c{{ToPixel(item, vp, RectPoint(item, p.u0, p.v0)), ToPixel(item, vp, RectPoint(item, p.u1, p.v0)),
                       ToPixel(item, vp, RectPoint(item, p.u1, p.v1)), ToPixel(item, vp, RectPoint(item, p.u0, p.v1))}};
            if (plain && FillQuad(c, color)) continue;
            DrawQuad(sprite->texture, sprite->width, sprite->height, c, p.s0, p.s1, p.t0, p.t1, color, sprite->opaque);
        }
    }
}

bool Renderer::FillQuad(const Corners& c, SDL_Color color) {
    const tk::Vec2* p = c.p;
    bool axisAligned = std::fabs(p[0].y - p[1].y) < 0.01f && std::fabs(p[0].x - p[3].x) < 0.01f &&
                       std::fabs(p[2].y - p[3].y) < 0.01f;
    if (!axisAligned) return false;
    // The same whole-pixel edges as DrawQuad's blits.
    float left = std::round(std::min(p[0].x, p[1].x)), right = std::round(std::max(p[0].x, p[1].x));
    float top = std::round(std::min(p[0].y, p[3].y)), bottom = std::round(std::max(p[0].y, p[3].y));
    SDL_FRect dst{left, top, right - left, bottom - top};
    if (dst.w < 1 || dst.h < 1) return true;
    SDL_Rect whole{static_cast<int>(left), static_cast<int>(top), static_cast<int>(dst.w), static_cast<int>(dst.h)};
    if (FillDirect(whole, color)) return true;
    SDL_SetRenderDrawBlendMode(&sdl_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(&sdl_, color.r, color.g, color.b, color.a);
    SDL_RenderFillRectF(&sdl_, &dst);
    SDL_SetRenderDrawBlendMode(&sdl_, SDL_BLENDMODE_BLEND);
    return true;
}

void Renderer::DrawRadial(const tk::DrawItem& item, const Viewport& vp, const Sprite& sprite, SDL_Color color,
                          float u0, float u1, float v0, float v1) {
    // A fan from the centre, clockwise from twelve o'clock, through the rectangle's corners.
    float end = std::clamp(item.fillAmount, 0.0f, 1.0f) * 360.0f;
    std::vector<float> angles{0};
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        if (corner < end) angles.push_back(corner);
    }
    angles.push_back(end);
    auto vertex = [&](float uu, float vv) {
        float u = u0 + (u1 - u0) * uu, v = v0 + (v1 - v0) * vv;
        tk::Vec2 px = ToPixel(item, vp, RectPoint(item, u, v));
        return SDL_Vertex{{px.x, px.y}, color, {uu, 1 - vv}};
    };
    std::vector<SDL_Vertex> vertices{vertex(0.5f, 0.5f)};
    for (float a : angles) {
        float r = a * kPi / 180;
        float dx = std::sin(r), dy = std::cos(r);
        float t = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
        vertices.push_back(vertex(0.5f + dx * t, 0.5f + dy * t));
    }
    std::vector<int> indices;
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    SDL_SetTextureColorMod(sprite.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(sprite.texture, 255);
    SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(&sdl_, sprite.texture, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                       static_cast<int>(indices.size()));
}

void Renderer::DrawQuad(SDL_Texture* texture, int texW, int texH, const Corners& c, float s0, float s1, float t0,
                        float t1, SDL_Color color, bool opaque) {
    const tk::Vec2* p = c.p;
    bool axisAligned = std::fabs(p[0].y - p[1].y) < 0.01f && std::fabs(p[0].x - p[3].x) < 0.01f &&
                       std::fabs(p[2].y - p[3].y) < 0.01f;
    if (axisAligned) {
        // Straight blits keep filtered scaling on every renderer, the software one included.
        // Edges snap to whole pixels, so neighbouring nine-slice pieces meet without a seam.
        float left = std::round(std::min(p[0].x, p[1].x)), right = std::round(std::max(p[0].x, p[1].x));
        float top = std::round(std::min(p[0].y, p[3].y)), bottom = std::round(std::max(p[0].y, p[3].y));
        SDL_FRect dst{left, top, right - left, bottom - top};
        if (dst.w < 1 || dst.h < 1) return;
        // A piece wholly outside the clip (of a partial redraw) is not handed to SDL at all.
        SDL_Rect clip{}, whole{static_cast<int>(left), static_cast<int>(top), static_cast<int>(dst.w), static_cast<int>(dst.h)};
        SDL_RenderGetClipRect(&sdl_, &clip);
        if (!SDL_RectEmpty(&clip) && !Overlap(clip, whole)) return;
        int flip = SDL_FLIP_NONE;
        if (p[1].x < p[0].x) flip |= SDL_FLIP_HORIZONTAL;
        if (p[3].y > p[0].y) flip |= SDL_FLIP_VERTICAL;
        SDL_Rect src{static_cast<int>(RoundToLong(s0 * texW)), static_cast<int>(RoundToLong(t0 * texH)), 0, 0};
        src.w = std::max(1, static_cast<int>(RoundToLong(s1 * texW)) - src.x);
        src.h = std::max(1, static_cast<int>(RoundToLong(t1 * texH)) - src.y);
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
        if ((w != src.w || h != src.h) && flip == SDL_FLIP_NONE) {
            if (SDL_Texture* copy = scaled_.Find(texture, src, w, h)) {
                texture = copy;
                src = {0, 0, w, h};
                SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
                SDL_SetTextureAlphaMod(texture, color.a);
            } else if (StretchDirect(texture, src, whole, color)) {
                return;
            }
        }
        bool copy = opaque && color.a == 255 && color.r == 255 && color.g == 255 && color.b == 255;
        if (flip == SDL_FLIP_NONE && w == src.w && h == src.h && BlitDirect(texture, src, whole, color, copy)) return;
        SDL_SetTextureBlendMode(texture, opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        // The plain copy: the software renderer's Ex path copies and converts the source first.
        if (flip == SDL_FLIP_NONE) {
            SDL_RenderCopyF(&sdl_, texture, &src, &dst);
        } else {
            SDL_RenderCopyExF(&sdl_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
        return;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_Vertex v[4] = {
        {{p[0].x, p[0].y}, color, {s0, t1}},
        {{p[1].x, p[1].y}, color, {s1, t1}},
        {{p[2].x, p[2].y}, color, {s1, t0}},
        {{p[3].x, p[3].y}, color, {s0, t0}},
    };
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderGeometry(&sdl_, texture, v, 4, indices, 6);
}

std::size_t Renderer::TextKeyHash::operator()(const TextKey& key) const {
    std::size_t h = std::hash<std::string_view>{}(key.text);
    auto mix = [&h](std::uint64_t v) { h ^= std::hash<std::uint64_t>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2); };
    mix((std::uint64_t{key.color} << 32) | key.outlineColor);
    mix((std::uint64_t(std::uint32_t(key.pixelSize)) << 32) | std::uint32_t(key.outline));
    mix((std::uint64_t(std::uint32_t(key.wrapWidth)) << 32) | (std::uint32_t(key.align) << 1) | (key.bold ? 1u : 0u));
    return h;
}

const Renderer::CachedText* Renderer::TextTexture(const TextKey& key, const TextStyle& style) {
    if (auto it = textIndex_.find(key); it != textIndex_.end()) {
        texts_.splice(texts_.begin(), texts_, it->second);
        texts_.front().used = SDL_GetTicks64();
        return &texts_.front();
    }
    SurfacePtr image = RenderTextImage(fonts_, key.text, style);
    if (!image) return nullptr;
    SDL_Texture* texture = MakeTexture(sdl_, *image);
    if (!texture) {
        spdlog::warn("text: texture failed: {}", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    texts_.push_front({std::string(key.text), key, texture, image->w, image->h, SDL_GetTicks64()});
    CachedText& added = texts_.front();
    added.key.text = added.text;  // the list never moves its entries
    textIndex_[added.key] = texts_.begin();
    while (texts_.size() > std::max<std::size_t>(options_.textCacheSize, 1)) DropOldestText();
    return &texts_.front();
}

void Renderer::DropOldestText() {
    textIndex_.erase(texts_.back().key);
    scaled_.Forget(texts_.back().texture);
    SDL_DestroyTexture(texts_.back().texture);
    texts_.pop_back();
}

bool Renderer::DropUnused(double seconds, bool everything) {
    Uint64 now = SDL_GetTicks64(), age = static_cast<Uint64>(std::max(0.0, seconds) * 1000);
    Uint64 before = now > age ? now - age : 0;
    std::size_t dropped = 0;
    for (; !texts_.empty() && texts_.back().used < before; ++dropped) DropOldestText();
    dropped += scaled_.DropUnusedSince(before);
    // The pages of the font file that opening and drawing touched: only the few a new text
    // needs come back, so this costs little even while frames go on.
    fonts_.ReleasePages();
    if (dropped == 0 && !everything) return false;
    ForgetBackdrops();
    // Not on every tidy while frames go on: a text that comes back every few seconds would
    // open its face again each time.
    fonts_.CloseUnusedSince(before);
    ArtBook::DropPaintedAhead();
    return dropped > 0;
}

const Renderer::CachedText* Renderer::PlaceText(const tk::DrawItem& item, const Viewport& vp, Corners& corners) {
    if (item.text.empty() || !fonts_.Available() || item.fontSize <= 0) return nullptr;
    float pxPerDesign = Length(item.axisY) * vp.pixelsPerWorld;
    int px = static_cast<int>(RoundToLong(item.fontSize * pxPerDesign));
    if (px < 4) return nullptr;  // too small to read (a text growing in from nothing)
    px = std::min(px, 480);
    TextStyle style;
    style.pixelSize = px;
    style.pixelsPerUnit = float(px) / item.fontSize;
    // The image is made at full opacity: the item's opacity (its colour's alpha among it) is
    // applied as it is drawn, and the cache does not tell alphas apart.
    style.color = {item.color.r, item.color.g, item.color.b, 1};
    style.bold = item.bold;
    style.outline = item.hasOutline ? std::max(1, static_cast<int>(RoundToLong(item.outlineWidth * style.pixelsPerUnit))) : 0;
    style.outlineColor = item.outlineColor;
    style.align = item.align;
    // Lines break at the rectangle's width, in the pixels the text is drawn at.
    if (item.wrap) style.wrapWidth = std::max(1, static_cast<int>(RoundToLong(item.size.x * style.pixelsPerUnit)));
    auto rgb = [](tk::Color c) { return std::uint32_t{Byte(c.r)} << 16 | std::uint32_t{Byte(c.g)} << 8 | Byte(c.b); };
    const TextKey key{item.text, px, rgb(item.color), item.bold, style.outline, rgb(item.outlineColor),
                      static_cast<int>(item.align), style.wrapWidth};
    const CachedText* cached = TextTexture(key, style);
    if (!cached) return nullptr;

    // Size in design units, placed in the rectangle by the two alignments.
    float k = 1 / style.pixelsPerUnit;
    float w = cached->width * k, h = cached->height * k, pad = style.outline * k;
    tk::Vec2 lo = RectPoint(item, 0, 0), hi = RectPoint(item, 1, 1);
    float x0 = item.align == tk::TextAlign::Left    ? lo.x - pad
               : item.align == tk::TextAlign::Right ? hi.x - w + pad
                                                    : (lo.x + hi.x) / 2 - w / 2;
    float y0 = item.verticalAlign == tk::TextVerticalAlign::Top      ? hi.y - h + pad
               : item.verticalAlign == tk::TextVerticalAlign::Bottom ? lo.y - pad
                                                                     : (lo.y + hi.y) / 2 - h / 2;
    corners = Corners{{ToPixel(item, vp, {x0, y0}), ToPixel(item, vp, {x0 + w, y0}), ToPixel(item, vp, {x0 + w, y0 + h}),
                       ToPixel(item, vp, {x0, y0 + h})}};
    return cached;
}

void Renderer::DrawText(const tk::DrawItem& item, const Viewport& vp) {
    Corners c{};
    const CachedText* cached = PlaceText(item, vp, c);
    if (!cached) return;
    DrawQuad(cached->texture, cached->width, cached->height, c, 0, 1, 0, 1, SDL_Color{255, 255, 255, Byte(item.opacity)});
}

void Renderer::DrawParticles(const tk::DrawItem& item, const Viewport& vp) {
    const Sprite& spark = art_.Spark();
    const Sprite& glow = art_.Get("ui/glow");
    if (!spark.texture) return;
    float t = item.duration > 0 ? std::clamp(item.age / item.duration, 0.0f, 1.0f) : 1.0f;
    float eased = 1 - (1 - t) * (1 - t) * (1 - t);
    tk::Color bright{item.color.r + (1 - item.color.r) * 0.3f, item.color.g + (1 - item.color.g) * 0.3f,
                     item.color.b + (1 - item.color.b) * 0.3f, 1};
    auto square = [&](tk::Vec2 centre, float half, float degrees) {
        float r = degrees * kPi / 180, cs = std::cos(r) * half, sn = std::sin(r) * half;
        tk::Vec2 ax{cs, sn}, ay{-sn, cs};
        return Corners{{ToPixel(item, vp, centre - ax - ay), ToPixel(item, vp, centre + ax - ay),
                        ToPixel(item, vp, centre + ax + ay), ToPixel(item, vp, centre - ax + ay)}};
    };
    // A flash at the start.
    if (glow.texture && t < 0.4f) {
        float a = item.opacity * (1 - t / 0.4f) * 0.7f;
        DrawQuad(glow.texture, glow.width, glow.height, square({0, 0}, 70 + 60 * eased, 0), 0, 1, 0, 1, ToSdl(bright, a));
    }
    // Sparks flying out on a fixed pattern per node, slowing and fading.
    std::uint32_t seed = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(item.node) >> 4) * 2654435761u;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>((seed >> 8) & 0xFFFF) / 65536.0f;
    };
    constexpr int kSparks = 14;
    float alpha = item.opacity * std::pow(1 - t, 1.2f);
    for (int i = 0; i < kSparks; ++i) {
        float angle = (i + next() * 0.6f) * 2 * kPi / kSparks;
        float reach = 150 * (0.55f + 0.45f * next());
        float size = 20 * (0.6f + 0.5f * next()) * (1 - 0.5f * t);
        float spin = next() * 360 + t * 240;
        tk::Vec2 centre{std::cos(angle) * reach * eased, std::sin(angle) * reach * eased - 40 * t * t};
        DrawQuad(spark.texture, spark.width, spark.height, square(centre, size, spin), 0, 1, 0, 1, ToSdl(bright, alpha));
    }
}

}  // namespace desktop
