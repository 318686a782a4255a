#include "desktop/ArtBook.h"

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <cstdint>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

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

// A painter's work, ready to become a texture: RGBA bytes and the nine-slice borders.
struct Painted {
    paint::PixelVector<std::uint8_t> bytes;
    int width = 1, height = 1;
    int left = 0, right = 0, top = 0, bottom = 0;
    float borderScale = 1;
    bool opaque = false;
    SDL_Rect solid{};  // as Sprite::solid
    bool round = false;
    double ms = 0;  // painting it took
};

// A rectangle about the centre of fully covered pixels: the run through the centre along its
// row and its column, each corner of their box moved in along its diagonal until covered
// (rounded corners), then checked whole. Empty when the centre is not covered or the check
// fails. Costs the rectangle's pixels, not the sprite's.
SDL_Rect SolidInterior(const paint::PixelVector<std::uint8_t>& rgba, int w, int h) {
    auto covered = [&](int x, int y) { return rgba[(static_cast<std::size_t>(y) * w + x) * 4 + 3] == 255; };
    const int cx = w / 2, cy = h / 2;
    if (w <= 0 || h <= 0 || !covered(cx, cy)) return {};
    int x0 = cx, x1 = cx, y0 = cy, y1 = cy;  // inclusive
    while (x0 > 0 && covered(x0 - 1, cy)) --x0;
    while (x1 < w - 1 && covered(x1 + 1, cy)) ++x1;
    while (y0 > 0 && covered(cx, y0 - 1)) --y0;
    while (y1 < h - 1 && covered(cx, y1 + 1)) ++y1;
    // Steps in from the corner (x, y) towards the centre until covered; -1: never.
    auto inward = [&](int x, int y, int dx, int dy) {
        for (int k = 0; x + k * dx != cx + dx && y + k * dy != cy + dy; ++k) {
            if (covered(x + k * dx, y + k * dy)) return k;
        }
        return -1;
    };
    int topLeft = inward(x0, y0, 1, 1), topRight = inward(x1, y0, -1, 1);
    int bottomLeft = inward(x0, y1, 1, -1), bottomRight = inward(x1, y1, -1, -1);
    if (std::min({topLeft, topRight, bottomLeft, bottomRight}) < 0) return {};
    x0 += std::max(topLeft, bottomLeft);
    x1 -= std::max(topRight, bottomRight);
    y0 += std::max(topLeft, topRight);
    y1 -= std::max(bottomLeft, bottomRight);
    if (x1 < x0 || y1 < y0) return {};
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (!covered(x, y)) return {};
        }
    }
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Pure work, safe on any thread (the glyph source aside, which the caller guards).
Painted Paint(const std::string& name, const art::Painter& painter, const art::GlyphSource& glyphs) {
    Uint64 started = SDL_GetPerformanceCounter();
    art::Art art = painter(glyphs);
    // The background is opaque; everything else has transparent edges to bleed.
    if (name != "ui/bg") art::BleedEdges(art.bitmap);
    Painted p;
    p.bytes = art.bitmap.ToRgba8();
    p.width = art.bitmap.Width();
    p.height = art.bitmap.Height();
    p.left = art.left;
    p.right = art.right;
    p.top = art.top;
    p.bottom = art.bottom;
    p.borderScale = art.borderScale;
    p.round = art.round;
    p.solid = SolidInterior(p.bytes, p.width, p.height);
    p.opaque = p.solid.w == p.width && p.solid.h == p.height;
    p.ms = 1000.0 * (SDL_GetPerformanceCounter() - started) / SDL_GetPerformanceFrequency();
    return p;
}

// Sprites painted ahead on a thread of their own while the program starts (the window, the
// game's data), before any frame asks for them. Never freed: the thread may still be painting
// when the program ends.
class Ahead {
public:
    static Ahead& Get() {
        static Ahead* ahead = new Ahead;
        return *ahead;
    }

    void Start(std::vector<std::string> names) {
        std::lock_guard lock(mutex_);
        if (started_) return;
        started_ = true;
        for (auto& n : names) queue_.push_back(std::move(n));
        try {
            std::thread([this] { Run(); }).detach();
        } catch (const std::system_error& e) {
            spdlog::debug("art: no thread to paint ahead ({})", e.what());
            queue_.clear();
        }
    }

    // The sprite of that name if it was painted ahead, waiting for it while it is being
    // painted; nothing when it was not asked for, or not begun (the caller paints it then).
    std::optional<Painted> Take(const std::string& name) {
        std::unique_lock lock(mutex_);
        if (!started_) return std::nullopt;
        if (auto q = std::find(queue_.begin(), queue_.end(), name); q != queue_.end()) {
            queue_.erase(q);
            return std::nullopt;
        }
        done_.wait(lock, [&] { return painting_ != name; });
        auto it = painted_.find(name);
        if (it == painted_.end()) return std::nullopt;
        std::optional<Painted> p = std::move(it->second);
        painted_.erase(it);
        return p;
    }

    // What no frame took by now is not needed soon: its pixels go, and nothing more is begun.
    void Drop() {
        std::lock_guard lock(mutex_);
        queue_.clear();
        painted_.clear();
    }

private:
    void Run() {
        // Only on time no other thread wants: the start-up itself never waits for it.
        sched_param idle{};
        pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
        // Art drawn with the font's glyphs waits for the book: the font is not open yet.
        bool usedFont = false;
        art::GlyphSource noGlyphs = [&usedFont](const std::string&, int, int) {
            usedFont = true;
            return paint::Mask{};
        };
        auto& painters = art::Painters();
        for (;;) {
            std::string name;
            {
                std::lock_guard lock(mutex_);
                if (queue_.empty()) return;
                name = painting_ = std::move(queue_.front());
                queue_.pop_front();
            }
            std::optional<Painted> p;
            if (auto painter = painters.find(name); painter != painters.end()) {
                usedFont = false;
                p = Paint(name, painter->second, noGlyphs);
                if (usedFont) p.reset();
            }
            {
                std::lock_guard lock(mutex_);
                if (p) painted_.emplace(name, std::move(*p));
                painting_.clear();
            }
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable done_;
    bool started_ = false;
    std::deque<std::string> queue_;
    std::string painting_;
    std::unordered_map<std::string, Painted> painted_;
};

// Painted ahead, or painted now.
Painted PaintOrTake(const std::string& name, const art::Painter& painter, const art::GlyphSource& glyphs) {
    if (auto p = Ahead::Get().Take(name)) return std::move(*p);
    return Paint(name, painter, glyphs);
}

bool IsSliced(const Painted& p) { return p.left > 0 || p.right > 0 || p.top > 0 || p.bottom > 0; }

// Whether a sprite drawn so may be kept at half its painted size: drawn at half or less; a
// nine-sliced one when its borders are (they keep their size however large it is drawn), and
// its borders halve exactly.
bool Halvable(const Painted& p, const DrawnSize& d) {
    if (!IsSliced(p)) return d.width > 0 && d.height > 0 && d.width * 2 <= p.width && d.height * 2 <= p.height;
    bool even = p.width % 2 == 0 && p.height % 2 == 0 && p.left % 2 == 0 && p.right % 2 == 0 && p.top % 2 == 0 &&
                p.bottom % 2 == 0;
    return even && d.unitX > 0 && d.unitY > 0 && p.borderScale * d.unitX * 2 <= 1 && p.borderScale * d.unitY * 2 <= 1;
}

// Drawn clearly larger than its half size allows (a little larger, a pulse, still looks right).
bool Outgrown(const Sprite& s, const DrawnSize& d) {
    if (!s.halved) return false;
    if (!s.Sliced()) return d.width * 4 > s.width * 5 || d.height * 4 > s.height * 5;
    return s.borderScale * d.unitX > 1.25f || s.borderScale * d.unitY > 1.25f;
}

// Each pixel the mean of a 2 × 2 block, colours weighted by their alpha so that the
// transparent edges add no dark fringe.
void Halve(Painted& p) {
    const int w = p.width / 2, h = p.height / 2;
    paint::PixelVector<std::uint8_t> out(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned sum[4] = {0, 0, 0, 0};
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    const std::uint8_t* px = &p.bytes[(static_cast<std::size_t>(2 * y + dy) * p.width + 2 * x + dx) * 4];
                    for (int c = 0; c < 3; ++c) sum[c] += px[c] * px[3];
                    sum[3] += px[3];
                }
            }
            std::uint8_t* o = &out[(static_cast<std::size_t>(y) * w + x) * 4];
            for (int c = 0; c < 3; ++c) {
                if (sum[3] > 0) {
                    o[c] = static_cast<std::uint8_t>((sum[c] + sum[3] / 2) / sum[3]);
                } else {  // wholly transparent: the plain mean keeps the bled edge colour
                    const std::uint8_t* a = &p.bytes[(static_cast<std::size_t>(2 * y) * p.width + 2 * x) * 4];
                    const std::uint8_t* b = a + static_cast<std::size_t>(p.width) * 4;
                    o[c] = static_cast<std::uint8_t>((a[c] + a[4 + c] + b[c] + b[4 + c] + 2) / 4);
                }
            }
            o[3] = static_cast<std::uint8_t>((sum[3] + 2) / 4);
        }
    }
    p.bytes = std::move(out);
    p.width = w;
    p.height = h;
    p.left /= 2;
    p.right /= 2;
    p.top /= 2;
    p.bottom /= 2;
    p.borderScale *= 2;
    // A pixel is covered when its whole block was.
    int x0 = (p.solid.x + 1) / 2, y0 = (p.solid.y + 1) / 2;
    int x1 = (p.solid.x + p.solid.w) / 2, y1 = (p.solid.y + p.solid.h) / 2;
    p.solid = x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{};
}

// On the renderer's thread.
Sprite Upload(SDL_Renderer& renderer, const std::string& name, Painted& p, const DrawnSize& drawn) {
    Sprite sprite;
    if (Halvable(p, drawn)) {
        Halve(p);
        sprite.halved = true;
    }
    sprite.width = p.width;
    sprite.height = p.height;
    sprite.left = p.left;
    sprite.right = p.right;
    sprite.top = p.top;
    sprite.bottom = p.bottom;
    sprite.borderScale = p.borderScale;
    sprite.opaque = p.opaque;
    sprite.solid = p.solid;
    sprite.round = p.round;
    spdlog::debug("art: painted '{}' ({}×{}) in {:.1f} ms", name, p.width, p.height, p.ms);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(p.bytes.data(), p.width, p.height, 32, p.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        spdlog::error("art: surface of {}×{} failed: {}", p.width, p.height, SDL_GetError());
        return sprite;
    }
    sprite.texture = MakeTexture(renderer, *surface);
    SDL_FreeSurface(surface);
    if (!sprite.texture) {
        spdlog::error("art: texture of {}×{} failed: {}", p.width, p.height, SDL_GetError());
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

const Sprite* ArtBook::PaintedSprite(std::string_view name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

const Sprite& ArtBook::Get(std::string_view name, bool* known, const DrawnSize& drawn) {
    // Every frame draws sprites painted long ago: one lookup finds them (only known names
    // are painted).
    auto found = sprites_.find(name);
    if (found != sprites_.end() && !Outgrown(found->second, drawn)) {
        if (known) *known = true;
        return found->second;
    }
    auto& painters = art::Painters();
    auto painter = painters.find(name);
    bool isKnown = painter != painters.end();
    if (known) *known = isKnown;
    if (!isKnown) {
        if (unknownLogged_.emplace(name).second) spdlog::debug("art: no art for sprite '{}'; drawing a plain shape", name);
        return Rounded();
    }
    art::GlyphSource glyphs = [this](const std::string& text, int px, int outline) {
        return GlyphMask(fonts_, text, px, outline);
    };
    if (auto it = found; it != sprites_.end()) {
        Sprite& sprite = it->second;
        Painted painted = Paint(it->first, painter->second, glyphs);
        Sprite whole = Upload(renderer_, it->first, painted, {});
        if (!whole.texture) return sprite;
        if (beforeReplace && sprite.texture) beforeReplace(sprite.texture);
        if (sprite.texture) SDL_DestroyTexture(sprite.texture);
        sprite = whole;
        return sprite;
    }
    std::string key(name);
    Painted painted = PaintOrTake(key, painter->second, glyphs);
    Sprite sprite = Upload(renderer_, key, painted, drawn);
    return sprites_.emplace(std::move(key), sprite).first->second;
}

void ArtBook::Prepare(const std::vector<ArtRequest>& requests) {
    auto& painters = art::Painters();
    struct Job {
        std::string name;
        const art::Painter* painter;
        DrawnSize drawn;  // the largest it is drawn at in this frame
    };
    std::vector<Job> jobs;
    for (const ArtRequest& r : requests) {
        if (sprites_.contains(r.name)) continue;
        auto painter = painters.find(r.name);
        if (painter == painters.end()) continue;
        auto same = std::find_if(jobs.begin(), jobs.end(), [&](const Job& j) { return j.name == r.name; });
        if (same != jobs.end()) {
            // Unknown sizes win: they could be anything.
            auto larger = [](auto a, auto b) { return a == 0 || b == 0 ? decltype(a){0} : std::max(a, b); };
            DrawnSize& d = same->drawn;
            d = {larger(d.width, r.drawn.width), larger(d.height, r.drawn.height), larger(d.unitX, r.drawn.unitX),
                 larger(d.unitY, r.drawn.unitY)};
            continue;
        }
        jobs.push_back({std::string(r.name), &painter->second, r.drawn});
    }
    if (jobs.empty()) return;
    struct Result {
        std::optional<Painted> painted;
        std::atomic<bool> done{false};
    };
    std::vector<Result> results(jobs.size());
    // The font is not safe on several threads: one glyph at a time. Nothing else uses it
    // meanwhile, as this thread paints too until every job is done.
    std::mutex fontLock;
    art::GlyphSource glyphs = [this, &fontLock](const std::string& text, int px, int outline) {
        std::lock_guard lock(fontLock);
        return GlyphMask(fonts_, text, px, outline);
    };
    // Each made into a texture as soon as it is painted, so that its pixels go again at once.
    std::size_t uploaded = 0;
    auto upload = [&] {
        for (std::size_t i = 0; i < jobs.size(); ++i) {
            if (!results[i].done.load(std::memory_order_acquire) || !results[i].painted) continue;
            sprites_.emplace(jobs[i].name,
                             Upload(renderer_, jobs[i].name, *results[i].painted, jobs[i].drawn));
            results[i].painted.reset();
            ++uploaded;
        }
    };
    // In the frame's order: the background, the largest, comes first.
    std::atomic<std::size_t> next{0};
    auto work = [&](bool uploading) {
        for (std::size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            results[i].painted = PaintOrTake(jobs[i].name, *jobs[i].painter, glyphs);
            results[i].done.store(true, std::memory_order_release);
            if (uploading) upload();
        }
    };
    Uint64 started = SDL_GetPerformanceCounter();
    std::vector<std::thread> helpers;
    int wanted = std::min(PaintingThreads(), static_cast<int>(jobs.size())) - 1;
    for (int k = 0; k < wanted; ++k) {
        try {
            helpers.emplace_back(work, false);
        } catch (const std::system_error& e) {
            spdlog::debug("art: no painting thread ({}); painting on fewer", e.what());
            break;
        }
    }
    work(true);
    for (auto& t : helpers) t.join();
    upload();
    spdlog::debug("art: {} sprites made on {} threads in {:.1f} ms", uploaded, helpers.size() + 1,
                  1000.0 * (SDL_GetPerformanceCounter() - started) / SDL_GetPerformanceFrequency());
}

void ArtBook::PaintAhead(std::vector<std::string> names) { Ahead::Get().Start(std::move(names)); }

void ArtBook::DropPaintedAhead() { Ahead::Get().Drop(); }

void ArtBook::PaintGameScreenAhead() {
    // The game screen lies under every popup of a start: its background, bars, buttons,
    // tiles and icons.
    PaintAhead({"ui/bg", "ui/panel_dark", "ui/setting", "ui/level_banner", "ui/bar_bg", "ui/bar_fill", "ui/bar_mark",
                "ui/button_gray", "Image/star/kuai_05", "Image/star/kuai_01", "Image/star/kuai_02", "Image/star/kuai_03",
                "Image/star/kuai_04", "icon/hammer", "ui/badge", "icon/bomb", "icon/reset", "icon/color", "wallet/marquee",
                "ui/toast", "icon/meiri_tixian", "icon/qiandao", "ui/red_dot", "icon/fenhong", "icon/target", "icon/gift",
                "icon/turntable", "icon/chest", "icon/prize", "ui/hand"});
}

int ArtBook::PaintingThreads() {
    // Beyond four the background alone takes longer than the rest of a screen's art shared.
    constexpr int kMost = 4;
    int cpus = 0;
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) cpus = CPU_COUNT(&set);
    if (cpus <= 0) cpus = static_cast<int>(std::thread::hardware_concurrency());
    return std::clamp(cpus, 1, kMost);
}

std::vector<std::string> ArtBook::Names() {
    std::vector<std::string> names;
    for (auto& [name, painter] : art::Painters()) {
        if (!name.starts_with('@')) names.push_back(name);
    }
    return names;
}

}  // namespace desktop
