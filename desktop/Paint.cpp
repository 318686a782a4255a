#include "desktop/Paint.h"

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <new>
#include <numbers>

namespace paint {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Box Merge(Box a, Box b) { return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)}; }
Box Overlap(Box a, Box b) { return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)}; }

Rgba Sample(const std::vector<Stop>& stops, float t) {
    if (stops.empty()) return {};
    if (t <= stops.front().t) return stops.front().color;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].t) {
            float span = stops[i].t - stops[i - 1].t;
            return Mix(stops[i - 1].color, stops[i].color, span > 0 ? (t - stops[i - 1].t) / span : 1);
        }
    }
    return stops.back().color;
}

}  // namespace

Rgba Hex(std::uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
}

Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace {
// From this size on a buffer is mapped: the size of a 90 × 90 bitmap.
constexpr std::size_t kMappedBytes = 128 * 1024;
}  // namespace

void* AllocatePixels(std::size_t bytes) {
    if (bytes < kMappedBytes) return ::operator new(bytes);
    // Populated at once: the buffer is about to be written whole, and one call is cheaper
    // than a fault per page.
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return p;
}

void FreePixels(void* p, std::size_t bytes) {
    if (bytes < kMappedBytes) {
        ::operator delete(p, bytes);
    } else {
        ::munmap(p, bytes);
    }
}

Bitmap::Bitmap(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * height_) {}

void Bitmap::Blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    float sa = Clamp01(c.a * coverage);
    if (sa <= 0) return;
    Rgba& d = At(x, y);
    float da = d.a * (1 - sa);
    float out = sa + da;
    d.r = (c.r * sa + d.r * da) / out;
    d.g = (c.g * sa + d.g * da) / out;
    d.b = (c.b * sa + d.b * da) / out;
    d.a = out;
}

PixelVector<std::uint8_t> Bitmap::ToRgba8() const {
    PixelVector<std::uint8_t> bytes(pixels_.size() * 4);
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); };
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        bytes[i * 4 + 0] = byte(pixels_[i].r);
        bytes[i * 4 + 1] = byte(pixels_[i].g);
        bytes[i * 4 + 2] = byte(pixels_[i].b);
        bytes[i * 4 + 3] = byte(pixels_[i].a);
    }
    return bytes;
}

// --- shapes

Shape Circle(Vec2 c, float r) {
    return {[=](Vec2 p) { return Length(p - c) - r; }, {c.x - r, c.y - r, c.x + r, c.y + r}};
}

Shape Ellipse(Vec2 c, Vec2 radii) {
    float k = std::min(radii.x, radii.y);
    return {[=](Vec2 p) {
                Vec2 q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
                return (Length(q) - 1) * k;
            },
            {c.x - radii.x, c.y - radii.y, c.x + radii.x, c.y + radii.y}};
}

Shape RoundRect(Vec2 min, Vec2 max, float radius) {
    Vec2 c = (min + max) * 0.5f;
    Vec2 half = (max - min) * 0.5f;
    radius = std::min({radius, half.x, half.y});
    return {[=](Vec2 p) {
                Vec2 q{std::fabs(p.x - c.x) - half.x + radius, std::fabs(p.y - c.y) - half.y + radius};
                Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
                return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
            },
            {min.x, min.y, max.x, max.y}};
}

Shape Polygon(std::vector<Vec2> points) {
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (auto& p : points) box = Merge(box, {p.x, p.y, p.x, p.y});
    return {[pts = std::move(points)](Vec2 p) {
                // Distance to the nearest edge, negative inside (by the crossing rule).
                float best = 1e9f;
                bool inside = false;
                for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
                    Vec2 e = pts[j] - pts[i];
                    Vec2 w = p - pts[i];
                    float t = Clamp01(Dot(w, e) / std::max(Dot(e, e), 1e-9f));
                    best = std::min(best, Length(w - e * t));
                    bool yi = pts[i].y > p.y, yj = pts[j].y > p.y;
                    if (yi != yj && p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x) {
                        inside = !inside;
                    }
                }
                return inside ? -best : best;
            },
            box};
}

Shape Star(Vec2 centre, float outer, float inner, int points, float rotationDegrees, float roundness) {
    // Shrink, then grow by the roundness: tips and notches round off, the size stays.
    float o = outer - roundness, i = std::max(inner - roundness * 0.5f, 1.0f);
    std::vector<Vec2> pts;
    for (int k = 0; k < points * 2; ++k) {
        float angle = (rotationDegrees - 90 + k * 180.0f / points) * kPi / 180.0f;
        float r = k % 2 == 0 ? o : i;
        pts.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return roundness > 0 ? Grow(Polygon(std::move(pts)), roundness) : Polygon(std::move(pts));
}

Shape Capsule(Vec2 a, Vec2 b, float r) {
    return {[=](Vec2 p) {
                Vec2 e = b - a, w = p - a;
                float t = Clamp01(Dot(w, e) / std::max(Dot(e, e), 1e-9f));
                return Length(w - e * t) - r;
            },
            Merge({a.x, a.y, a.x, a.y}, {b.x, b.y, b.x, b.y}).Grown(r)};
}

Shape Arc(Vec2 c, float radius, float width, float fromDegrees, float toDegrees) {
    float from = fromDegrees * kPi / 180.0f, to = toDegrees * kPi / 180.0f;
    if (to < from) std::swap(from, to);
    Vec2 endA{c.x + radius * std::cos(from), c.y + radius * std::sin(from)};
    Vec2 endB{c.x + radius * std::cos(to), c.y + radius * std::sin(to)};
    float half = width / 2;
    return {[=](Vec2 p) {
                Vec2 d = p - c;
                float angle = std::atan2(d.y, d.x);
                // Bring the angle into [from, from + 2π).
                while (angle < from) angle += 2 * kPi;
                while (angle >= from + 2 * kPi) angle -= 2 * kPi;
                if (angle <= to) return std::fabs(Length(d) - radius) - half;
                return std::min(Length(p - endA), Length(p - endB)) - half;
            },
            {c.x - radius - half, c.y - radius - half, c.x + radius + half, c.y + radius + half}};
}

Shape Union(Shape a, Shape b) {
    Box box = Merge(a.bounds, b.bounds);
    return {[a = std::move(a.distance), b = std::move(b.distance)](Vec2 p) { return std::min(a(p), b(p)); }, box};
}

Shape Subtract(Shape a, Shape b) {
    Box box = a.bounds;
    return {[a = std::move(a.distance), b = std::move(b.distance)](Vec2 p) { return std::max(a(p), -b(p)); }, box};
}

Shape Intersect(Shape a, Shape b) {
    Box box = Overlap(a.bounds, b.bounds);
    return {[a = std::move(a.distance), b = std::move(b.distance)](Vec2 p) { return std::max(a(p), b(p)); }, box};
}

Shape Grow(Shape a, float by) {
    Box box = a.bounds.Grown(std::max(by, 0.0f));
    return {[a = std::move(a.distance), by](Vec2 p) { return a(p) - by; }, box};
}

Shape Outline(Shape a, float width) {
    Box box = a.bounds.Grown(width / 2);
    return {[a = std::move(a.distance), half = width / 2](Vec2 p) { return std::fabs(a(p)) - half; }, box};
}

Shape Translate(Shape a, Vec2 by) {
    Box box{a.bounds.x0 + by.x, a.bounds.y0 + by.y, a.bounds.x1 + by.x, a.bounds.y1 + by.y};
    return {[a = std::move(a.distance), by](Vec2 p) { return a(p - by); }, box};
}

Shape Rotate(Shape a, Vec2 c, float degrees) {
    float r = -degrees * kPi / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    // The rotated box: the original's corners turned about the centre, boxed again.
    Box b = a.bounds, box{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 corner : {Vec2{b.x0, b.y0}, Vec2{b.x1, b.y0}, Vec2{b.x0, b.y1}, Vec2{b.x1, b.y1}}) {
        Vec2 d = corner - c;
        Vec2 q{c.x + d.x * cs + d.y * sn, c.y - d.x * sn + d.y * cs};
        box = Merge(box, {q.x, q.y, q.x, q.y});
    }
    return {[a = std::move(a.distance), c, cs, sn](Vec2 p) {
                Vec2 d = p - c;
                return a({c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs});
            },
            box};
}

// --- shaders

Shader Solid(Rgba c) {
    return [c](Vec2) { return c; };
}

Shader Linear(Vec2 from, Vec2 to, std::vector<Stop> stops) {
    Vec2 axis = to - from;
    float len2 = std::max(Dot(axis, axis), 1e-9f);
    return [=](Vec2 p) { return Sample(stops, Dot(p - from, axis) / len2); };
}

Shader Radial(Vec2 centre, float radius, std::vector<Stop> stops) {
    return [=](Vec2 p) { return Sample(stops, Length(p - centre) / std::max(radius, 1e-6f)); };
}

// --- painting

void Fill(Bitmap& bitmap, const Shape& shape, const Shader& shader, float soft, float opacity) {
    soft = std::max(soft, 0.5f);
    Box b = shape.bounds.Grown(soft + 1);
    int x0 = std::max(0, static_cast<int>(std::floor(b.x0)));
    int y0 = std::max(0, static_cast<int>(std::floor(b.y0)));
    int x1 = std::min(bitmap.Width() - 1, static_cast<int>(std::ceil(b.x1)));
    int y1 = std::min(bitmap.Height() - 1, static_cast<int>(std::ceil(b.y1)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            Vec2 p{x + 0.5f, y + 0.5f};
            float d = shape(p);
            float coverage = Clamp01(0.5f - d / soft);
            if (soft > 1.5f) coverage = coverage * coverage * (3 - 2 * coverage);  // smooth falloff
            if (coverage <= 0) continue;
            bitmap.Blend(x, y, shader(p), coverage * opacity);
        }
    }
}

void FillRows(Bitmap& bitmap, int y0, int y1, const Shader& shader, float opacity) {
    for (int y = std::max(y0, 0); y < std::min(y1, bitmap.Height()); ++y) {
        Rgba c = shader({0.5f, y + 0.5f});
        for (int x = 0; x < bitmap.Width(); ++x) bitmap.Blend(x, y, c, opacity);
    }
}

void Shadow(Bitmap& bitmap, const Shape& shape, Vec2 offset, float blur, Rgba color) {
    Fill(bitmap, Translate(Grow(shape, blur * 0.25f), offset), Solid(color), blur);
}

void Gloss(Bitmap& bitmap, const Shape& shape, float inset, float strength) {
    Box b = shape.bounds;
    float top = b.y0 + inset, mid = b.y0 + (b.y1 - b.y0) * 0.5f;
    Shape upper = Intersect(Grow(shape, -inset), RoundRect({b.x0 - 1, b.y0 - 1}, {b.x1 + 1, mid}, 0));
    Fill(bitmap, upper, Linear({0, top}, {0, mid}, {{0, Rgba{1, 1, 1, strength}}, {1, Rgba{1, 1, 1, 0}}}), 1.5f);
}

Mask Blur(const Mask& mask, int radius) {
    if (radius <= 0) return mask;
    // Two box passes each way approximate a gaussian; the mask grows by the radius.
    Mask out{mask.width + radius * 4, mask.height + radius * 4, {}};
    out.coverage.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            out.coverage[static_cast<std::size_t>(y + radius * 2) * out.width + x + radius * 2] = mask.At(x, y);
        }
    }
    std::vector<float> tmp(out.coverage.size());
    auto pass = [&](bool horizontal) {
        int n = 2 * radius + 1;
        for (int y = 0; y < out.height; ++y) {
            for (int x = 0; x < out.width; ++x) {
                float sum = 0;
                for (int k = -radius; k <= radius; ++k) sum += out.At(horizontal ? x + k : x, horizontal ? y : y + k);
                tmp[static_cast<std::size_t>(y) * out.width + x] = sum / n;
            }
        }
        out.coverage.swap(tmp);
    };
    for (int i = 0; i < 2; ++i) {
        pass(true);
        pass(false);
    }
    return out;
}

void FillMask(Bitmap& bitmap, const Mask& mask, Vec2 at, const Shader& shader, float opacity) {
    int ox = static_cast<int>(std::lround(at.x)), oy = static_cast<int>(std::lround(at.y));
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            float c = mask.At(x, y);
            if (c <= 0) continue;
            Vec2 p{ox + x + 0.5f, oy + y + 0.5f};
            bitmap.Blend(ox + x, oy + y, shader(p), c * opacity);
        }
    }
}

}  // namespace paint
