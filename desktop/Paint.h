// A small software painter for the procedural art: shapes as signed distance functions
// (negative inside, in pixels) with a bounding box, filled through shaders (solid colours,
// linear and radial gradients) into a straight-alpha float bitmap with "over" compositing.
// Edges are antialiased from the distance; a wider edge gives soft shadows and glows.
//
// No SDL here: the art book turns finished bitmaps into textures. Coordinates are pixels of
// the bitmap, x to the right, y down.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "toolkit/Math.h"

namespace paint {

using tk::Vec2;

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;  // straight alpha, 0..1
};

// The nearest byte to v × 255, v clamped to 0..1 (halves round up, as lround does; NaN is 0).
inline std::uint8_t ToByte(float v) {
    float x = v > 0 ? std::min(v, 1.0f) * 255.0f : 0.0f;
    int i = static_cast<int>(x);
    return static_cast<std::uint8_t>(i + (x - static_cast<float>(i) >= 0.5f ? 1 : 0));
}

// 0xRRGGBB.
Rgba Hex(std::uint32_t rgb, float alpha = 1);
Rgba Mix(Rgba a, Rgba b, float t);
inline Rgba Lighter(Rgba c, float t) { return Mix(c, {1, 1, 1, c.a}, t); }
inline Rgba Darker(Rgba c, float t) { return Mix(c, {0, 0, 0, c.a}, t); }
inline Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }

// Storage for pixels: a large buffer is mapped from the system and handed straight back when
// freed. Art is painted on worker threads, whose allocator arenas would otherwise keep the
// freed pixels of a screen's art resident for the rest of the game.
void* AllocatePixels(std::size_t bytes);
void FreePixels(void* p, std::size_t bytes);

template <class T>
struct PixelAllocator {
    using value_type = T;
    PixelAllocator() = default;
    template <class U>
    PixelAllocator(const PixelAllocator<U>&) {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocatePixels(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) { FreePixels(p, n * sizeof(T)); }
    friend bool operator==(const PixelAllocator&, const PixelAllocator&) { return true; }
};

template <class T>
using PixelVector = std::vector<T, PixelAllocator<T>>;

class Bitmap {
public:
    Bitmap(int width, int height);
    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgba& At(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    const Rgba& At(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
    // Source-over of `c` at `coverage` (0..1).
    void Blend(int x, int y, Rgba c, float coverage) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        BlendOnto(At(x, y), c, coverage);
    }
    static void BlendOnto(Rgba& d, Rgba c, float coverage) {
        float sa = std::clamp(c.a * coverage, 0.0f, 1.0f);
        if (sa <= 0) return;
        float da = d.a * (1 - sa);
        float out = sa + da;
        d.r = (c.r * sa + d.r * da) / out;
        d.g = (c.g * sa + d.g * da) / out;
        d.b = (c.b * sa + d.b * da) / out;
        d.a = out;
    }
    // Rows of R, G, B, A bytes, top row first.
    PixelVector<std::uint8_t> ToRgba8() const;

private:
    int width_;
    int height_;
    PixelVector<Rgba> pixels_;
};

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    Box Grown(float d) const { return {x0 - d, y0 - d, x1 + d, y1 + d}; }
};

// How a shape measures its distance: a small tree of primitives and the operations that
// combine them, evaluated a run of pixels at a time (no call per pixel and operation).
struct ShapeNode;

struct Shape {
    std::shared_ptr<const ShapeNode> node;
    Box bounds;
    float operator()(Vec2 p) const;
    // The distances at n points (xs[i], ys[i]).
    void Distances(const float* xs, const float* ys, int n, float* out) const;
};

Shape Circle(Vec2 centre, float radius);
Shape Ellipse(Vec2 centre, Vec2 radii);
Shape RoundRect(Vec2 min, Vec2 max, float radius);
Shape Polygon(std::vector<Vec2> points);
// A star of `points` tips; `roundness` rounds its tips and notches by that many pixels
// (keeping the outer radius).
Shape Star(Vec2 centre, float outerRadius, float innerRadius, int points = 5, float rotationDegrees = 0,
           float roundness = 0);
// A thick line segment with round ends.
Shape Capsule(Vec2 a, Vec2 b, float radius);
// An arc of a ring: centre line at `radius`, from `fromDegrees` to `toDegrees` (clockwise
// on screen, 0 = right), `width` thick, round ends.
Shape Arc(Vec2 centre, float radius, float width, float fromDegrees, float toDegrees);

Shape Union(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
Shape Intersect(Shape a, Shape b);
Shape Grow(Shape a, float by);
// The outline band of a shape, `width` wide, centred on its edge.
Shape Outline(Shape a, float width);
Shape Translate(Shape a, Vec2 by);
Shape Rotate(Shape a, Vec2 centre, float degrees);

struct Stop {
    float t;
    Rgba color;
};
// The colour at each point: one colour, or a gradient along a line or out from a centre.
class Shader {
public:
    Rgba operator()(Vec2 p) const;
    // The same colour everywhere.
    bool IsSolid() const { return kind_ == Kind::Solid; }

private:
    enum class Kind { Solid, Linear, Radial };
    friend Shader Solid(Rgba c);
    friend Shader Linear(Vec2 from, Vec2 to, std::vector<Stop> stops);
    friend Shader Radial(Vec2 centre, float radius, std::vector<Stop> stops);
    Kind kind_ = Kind::Solid;
    Rgba color_;
    Vec2 origin_, axis_;   // the line's start and direction, or the centre
    float scale_ = 1;      // the line's squared length, or the radius
    std::vector<Stop> stops_;
};
Shader Solid(Rgba c);
Shader Linear(Vec2 from, Vec2 to, std::vector<Stop> stops);
Shader Radial(Vec2 centre, float radius, std::vector<Stop> stops);

// Paints `shape` with `shader`; `soft` is the width of the edge in pixels (1: antialiased,
// more: blurred, for shadows and glows). `opacity` scales the result.
void Fill(Bitmap& bitmap, const Shape& shape, const Shader& shader, float soft = 1, float opacity = 1);
inline void Fill(Bitmap& bitmap, const Shape& shape, Rgba color, float soft = 1, float opacity = 1) {
    Fill(bitmap, shape, Solid(color), soft, opacity);
}
// Paints the rows y0 ≤ y < y1 whole with a shader that changes down the bitmap only (a
// vertical gradient): one colour per row, the pixels a shape covering those rows would give.
void FillRows(Bitmap& bitmap, int y0, int y1, const Shader& shader, float opacity = 1);
// A soft drop shadow of `shape` moved by `offset`.
void Shadow(Bitmap& bitmap, const Shape& shape, Vec2 offset, float blur, Rgba color);
// A glossy highlight: the upper part of `shape`, shrunk by `inset`, white fading downwards.
void Gloss(Bitmap& bitmap, const Shape& shape, float inset, float strength);

// A coverage mask (for glyphs drawn by the font).
struct Mask {
    int width = 0;
    int height = 0;
    std::vector<float> coverage;
    float At(int x, int y) const {
        return x < 0 || y < 0 || x >= width || y >= height ? 0 : coverage[static_cast<std::size_t>(y) * width + x];
    }
};
Mask Blur(const Mask& mask, int radius);
// Paints the mask with its top left corner at `at`.
void FillMask(Bitmap& bitmap, const Mask& mask, Vec2 at, const Shader& shader, float opacity = 1);

}  // namespace paint
