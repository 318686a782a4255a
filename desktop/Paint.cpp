/*
 * Paints procedural art on the CPU: the shape functions build immutable trees of distance nodes
 * with a bounding box, and Fill turns the distances into edge coverage and blends a shader's
 * colour into a bitmap. Evaluate is the centre of it, walking a tree for up to kRun points at a
 * time; Fill hands it runs along a row, Distances splits longer lists into runs, and the call
 * operator asks for a single point. Boxes are worked out when a shape is built, and Fill looks at
 * no pixel beyond the grown box, so an operation that enlarges a shape must enlarge its box too.
 * Masks take a separate path, through Blur and FillMask, with coverage given per pixel instead of
 * distances.
 */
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
// Boxes that don't meet give an inverted one (x0 > x1 or y0 > y1), which stands for empty.
Box Overlap(Box a, Box b) { return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)}; }

// Stops must ascend in t. Before the first and after the last the end colour holds, so callers
// need not clamp t. With stops at 0 and 0.5, t = 0.25 mixes them half and half. Two stops at the
// same t make a hard edge: that t itself takes the first of them, and anything just above starts
// from the second.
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

// Each channel is mixed on its own, alpha included, and t is not clamped.
Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace {
// From this size on a buffer is mapped: the size of a 90 × 90 bitmap.
constexpr std::size_t kMappedBytes = 128 * 1024;
}  // namespace

// The byte count alone decides where the memory comes from, and nothing in the block records it. A
// 100 × 100 bitmap (160,000 bytes) is mapped, while its RGBA bytes (40,000) come from operator
// new.
void* AllocatePixels(std::size_t bytes) {
    if (bytes < kMappedBytes) return ::operator new(bytes);
    // Populated at once: the buffer is about to be written whole, and one call is cheaper
    // than a fault per page.
    void* p = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return p;
}

// `bytes` must be the count given to AllocatePixels, or the block goes back to the wrong place;
// PixelAllocator computes it the same way both times.
void FreePixels(void* p, std::size_t bytes) {
    if (bytes < kMappedBytes) {
        ::operator delete(p, bytes);
    } else {
        ::munmap(p, bytes);
    }
}

// A size below 1 becomes 1, so there is at least one pixel. pixels_ is sized from the clamped
// members, which works because they are declared before it. All pixels start as transparent black.
Bitmap::Bitmap(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<std::size_t>(width_) * height_) {}

// Alpha stays straight: the colour bytes are not multiplied by it.
PixelVector<std::uint8_t> Bitmap::ToRgba8() const {
    PixelVector<std::uint8_t> bytes(pixels_.size() * 4);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        bytes[i * 4 + 0] = ToByte(pixels_[i].r);
        bytes[i * 4 + 1] = ToByte(pixels_[i].g);
        bytes[i * 4 + 2] = ToByte(pixels_[i].b);
        bytes[i * 4 + 3] = ToByte(pixels_[i].a);
    }
    return bytes;
}

// --- shapes

// A shape's distance is evaluated for a run of up to kRun points at once: each primitive and
// operation is one loop over the run (which the compiler vectorises), with the very
// arithmetic of a point at a time, so the pixels are the same.
constexpr int kRun = 64;

// One node type serves all kinds, and each kind reads the fields its own way: f is a radius for a
// circle, the amount for Grow, half the width for Outline and the cosine for Rotate. Evaluate and
// the function that builds the kind must agree on this.
struct ShapeNode {
    enum class Kind { Circle, Ellipse, RoundRect, Polygon, Capsule, Arc, Union, Subtract, Intersect, Grow, Outline, Translate, Rotate };
    Kind kind = Kind::Circle;
    Vec2 a{}, b{};              // centre, radii / half size, ends, offset, turn centre
    float f = 0, g = 0, h = 0;  // radius, width, angles, cos and sin
    // The corners of a polygon. An arc keeps its two end points here, and its end angle in the x
    // of a third.
    std::vector<Vec2> points{};
    // Operations on one shape use `left` only. Nodes are const once made, so several shapes can
    // share a subtree.
    std::shared_ptr<const ShapeNode> left{}, right{};
};

namespace {

using Node = ShapeNode;

std::shared_ptr<const Node> Make(Node n) { return std::make_shared<const Node>(std::move(n)); }

// `count` must not exceed kRun, the size of the stack buffers below. `out` must not overlap xs or
// ys: the polygon and the two-shape operations write it before they have finished reading the
// points.
void Evaluate(const Node& n, const float* xs, const float* ys, int count, float* out) {
    switch (n.kind) {
    case Node::Kind::Circle:
        for (int i = 0; i < count; ++i) out[i] = Length(Vec2{xs[i], ys[i]} - n.a) - n.f;
        return;
    case Node::Kind::Ellipse:
        for (int i = 0; i < count; ++i) {
            // Measured on the unit circle and scaled back by the smaller radius, so the edge is
            // exact but distances along the longer axis come out short. With radii 20 and 10, a
            // point 10 beyond the long end gives (1.5 - 1) × 10 = 5. Both radii must be non-zero.
            Vec2 q{(xs[i] - n.a.x) / n.b.x, (ys[i] - n.a.y) / n.b.y};
            out[i] = (Length(q) - 1) * n.f;
        }
        return;
    case Node::Kind::RoundRect: {
        const Vec2 c = n.a, half = n.b;
        const float radius = n.f;
        for (int i = 0; i < count; ++i) {
            // q is measured from the centre of the nearest corner's circle. With half size (50,
            // 20), radius 5 and a point 52 to the right of the centre, q = (7, -15), and the
            // distance is 7 + 0 - 5 = 2.
            Vec2 q{std::fabs(xs[i] - c.x) - half.x + radius, std::fabs(ys[i] - c.y) - half.y + radius};
            Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            out[i] = Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
        }
        return;
    }
    case Node::Kind::Polygon: {
        // Distance to the nearest edge, negative inside (by the crossing rule), edge by edge
        // over the run.
        const auto& pts = n.points;
        bool inside[kRun] = {};
        for (int i = 0; i < count; ++i) out[i] = 1e9f;
        // j starts at the last point, so the closing edge is included and the first point need not
        // be repeated. With no points the loop never runs and the distance stays at 1e9, far
        // outside.
        for (std::size_t k = 0, j = pts.size() - 1; k < pts.size(); j = k++) {
            const Vec2 pk = pts[k], pj = pts[j];
            const Vec2 e = pj - pk;
            // The floor keeps a repeated point, an edge of no length, from dividing by zero.
            const float ee = std::max(Dot(e, e), 1e-9f);
            for (int i = 0; i < count; ++i) {
                Vec2 p{xs[i], ys[i]};
                Vec2 w = p - pk;
                float t = Clamp01(Dot(w, e) / ee);
                out[i] = std::min(out[i], Length(w - e * t));
                // The strict comparison at both ends counts a corner level with the point for one
                // edge only when the outline passes through it. It also means the division below
                // runs only when the two heights differ.
                bool yi = pk.y > p.y, yj = pj.y > p.y;
                if (yi != yj && p.x < (pj.x - pk.x) * (p.y - pk.y) / (pj.y - pk.y) + pk.x) inside[i] = !inside[i];
            }
        }
        for (int i = 0; i < count; ++i) out[i] = inside[i] ? -out[i] : out[i];
        return;
    }
    case Node::Kind::Capsule: {
        const Vec2 a = n.a, e = n.b - n.a;
        for (int i = 0; i < count; ++i) {
            Vec2 w = Vec2{xs[i], ys[i]} - a;
            // Clamping t to the segment gives the round ends; when both ends coincide the shape is
            // a circle.
            float t = Clamp01(Dot(w, e) / std::max(Dot(e, e), 1e-9f));
            out[i] = Length(w - e * t) - n.f;
        }
        return;
    }
    case Node::Kind::Arc: {
        const Vec2 c = n.a;
        const float radius = n.f, half = n.g, from = n.h, to = n.points[2].x;
        const Vec2 endA = n.points[0], endB = n.points[1];
        for (int i = 0; i < count; ++i) {
            Vec2 p{xs[i], ys[i]};
            Vec2 d = p - c;
            float angle = std::atan2(d.y, d.x);
            // Bring the angle into [from, from + 2π).
            while (angle < from) angle += 2 * kPi;
            while (angle >= from + 2 * kPi) angle -= 2 * kPi;
            // Within the sweep the distance is to the ring, and beyond it to the nearer end point,
            // which rounds the ends. For an arc from 0 to 90 degrees, a point at 180 is measured
            // from an end. A sweep of a full turn or more never leaves the first case, so the ring
            // closes.
            out[i] = angle <= to ? std::fabs(Length(d) - radius) - half : std::min(Length(p - endA), Length(p - endB)) - half;
        }
        return;
    }
    case Node::Kind::Union:
    case Node::Kind::Subtract:
    case Node::Kind::Intersect: {
        // Each nested level has a buffer of its own, since the right side's evaluation may itself
        // combine shapes.
        float other[kRun];
        Evaluate(*n.left, xs, ys, count, out);
        Evaluate(*n.right, xs, ys, count, other);
        if (n.kind == Node::Kind::Union) {
            for (int i = 0; i < count; ++i) out[i] = std::min(out[i], other[i]);
        } else if (n.kind == Node::Kind::Subtract) {
            // Negating the second distance turns that shape inside out, so this is the
            // intersection with everything outside it.
            for (int i = 0; i < count; ++i) out[i] = std::max(out[i], -other[i]);
        } else {
            for (int i = 0; i < count; ++i) out[i] = std::max(out[i], other[i]);
        }
        return;
    }
    case Node::Kind::Grow:
        Evaluate(*n.left, xs, ys, count, out);
        // Lowering every distance by f moves the edge outwards by f; a negative f shrinks the
        // shape.
        for (int i = 0; i < count; ++i) out[i] = out[i] - n.f;
        return;
    case Node::Kind::Outline:
        Evaluate(*n.left, xs, ys, count, out);
        // The absolute value is the distance to the edge from either side. For a width of 4, f is
        // 2, and a point 1 inside the edge gives 1 - 2 = -1, within the band.
        for (int i = 0; i < count; ++i) out[i] = std::fabs(out[i]) - n.f;
        return;
    case Node::Kind::Translate:
    case Node::Kind::Rotate: {
        // The points are moved the opposite way instead of the shape, so the child is evaluated in
        // its own coordinates.
        float tx[kRun], ty[kRun];
        if (n.kind == Node::Kind::Translate) {
            for (int i = 0; i < count; ++i) {
                tx[i] = xs[i] - n.a.x;
                ty[i] = ys[i] - n.a.y;
            }
        } else {
            const Vec2 c = n.a;
            const float cs = n.f, sn = n.g;
            for (int i = 0; i < count; ++i) {
                Vec2 d = Vec2{xs[i], ys[i]} - c;
                tx[i] = c.x + d.x * cs - d.y * sn;
                ty[i] = c.y + d.x * sn + d.y * cs;
            }
        }
        Evaluate(*n.left, tx, ty, count, out);
        return;
    }
    }
}

}  // namespace

void Shape::Distances(const float* xs, const float* ys, int n, float* out) const {
    // 150 points go as runs of 64, 64 and 22.
    for (int at = 0; at < n; at += kRun) Evaluate(*node, xs + at, ys + at, std::min(kRun, n - at), out + at);
}

float Shape::operator()(Vec2 p) const {
    float d = 0;
    Evaluate(*node, &p.x, &p.y, 1, &d);
    return d;
}

Shape Circle(Vec2 c, float r) {
    return {Make({.kind = Node::Kind::Circle, .a = c, .f = r}), {c.x - r, c.y - r, c.x + r, c.y + r}};
}

Shape Ellipse(Vec2 c, Vec2 radii) {
    float k = std::min(radii.x, radii.y);
    return {Make({.kind = Node::Kind::Ellipse, .a = c, .b = radii, .f = k}),
            {c.x - radii.x, c.y - radii.y, c.x + radii.x, c.y + radii.y}};
}

Shape RoundRect(Vec2 min, Vec2 max, float radius) {
    Vec2 c = (min + max) * 0.5f;
    Vec2 half = (max - min) * 0.5f;
    // A radius beyond half the shorter side would leave no straight part to measure from: a 100 ×
    // 20 box asked for 50 gets 10.
    radius = std::min({radius, half.x, half.y});
    return {Make({.kind = Node::Kind::RoundRect, .a = c, .b = half, .f = radius}), {min.x, min.y, max.x, max.y}};
}

Shape Polygon(std::vector<Vec2> points) {
    // Starts inverted so that the first point sets every side. Without points it stays inverted,
    // and Fill finds no rows.
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (auto& p : points) box = Merge(box, {p.x, p.y, p.x, p.y});
    return {Make({.kind = Node::Kind::Polygon, .points = std::move(points)}), box};
}

Shape Star(Vec2 centre, float outer, float inner, int points, float rotationDegrees, float roundness) {
    // Shrink, then grow by the roundness: tips and notches round off, the size stays.
    float o = outer - roundness, i = std::max(inner - roundness * 0.5f, 1.0f);
    // Tips and notches alternate, starting with a tip that points up at rotation 0 (hence the -90,
    // as y runs down). Five tips make ten corners 36 degrees apart. With outer 20 and roundness 4
    // the tips are laid at 16, and Grow brings them back to 20.
    std::vector<Vec2> pts;
    for (int k = 0; k < points * 2; ++k) {
        float angle = (rotationDegrees - 90 + k * 180.0f / points) * kPi / 180.0f;
        float r = k % 2 == 0 ? o : i;
        pts.push_back({centre.x + r * std::cos(angle), centre.y + r * std::sin(angle)});
    }
    return roundness > 0 ? Grow(Polygon(std::move(pts)), roundness) : Polygon(std::move(pts));
}

Shape Capsule(Vec2 a, Vec2 b, float r) {
    return {Make({.kind = Node::Kind::Capsule, .a = a, .b = b, .f = r}), Merge({a.x, a.y, a.x, a.y}, {b.x, b.y, b.x, b.y}).Grown(r)};
}

Shape Arc(Vec2 c, float radius, float width, float fromDegrees, float toDegrees) {
    float from = fromDegrees * kPi / 180.0f, to = toDegrees * kPi / 180.0f;
    // Evaluate needs from ≤ to, so ends given in reverse describe the same arc.
    if (to < from) std::swap(from, to);
    Vec2 endA{c.x + radius * std::cos(from), c.y + radius * std::sin(from)};
    Vec2 endB{c.x + radius * std::cos(to), c.y + radius * std::sin(to)};
    float half = width / 2;
    // The box is that of the whole ring, whatever the sweep.
    return {Make({.kind = Node::Kind::Arc, .a = c, .f = radius, .g = half, .h = from, .points = {endA, endB, {to, 0}}}),
            {c.x - radius - half, c.y - radius - half, c.x + radius + half, c.y + radius + half}};
}

Shape Union(Shape a, Shape b) {
    Box box = Merge(a.bounds, b.bounds);
    return {Make({.kind = Node::Kind::Union, .left = std::move(a.node), .right = std::move(b.node)}), box};
}

Shape Subtract(Shape a, Shape b) {
    // Cutting away never reaches beyond `a`, so its box still holds.
    Box box = a.bounds;
    return {Make({.kind = Node::Kind::Subtract, .left = std::move(a.node), .right = std::move(b.node)}), box};
}

Shape Intersect(Shape a, Shape b) {
    Box box = Overlap(a.bounds, b.bounds);
    return {Make({.kind = Node::Kind::Intersect, .left = std::move(a.node), .right = std::move(b.node)}), box};
}

Shape Grow(Shape a, float by) {
    // When shrinking, the old box is kept: larger than needed, but it still encloses the shape.
    Box box = a.bounds.Grown(std::max(by, 0.0f));
    return {Make({.kind = Node::Kind::Grow, .f = by, .left = std::move(a.node)}), box};
}

Shape Outline(Shape a, float width) {
    Box box = a.bounds.Grown(width / 2);
    return {Make({.kind = Node::Kind::Outline, .f = width / 2, .left = std::move(a.node)}), box};
}

Shape Translate(Shape a, Vec2 by) {
    Box box{a.bounds.x0 + by.x, a.bounds.y0 + by.y, a.bounds.x1 + by.x, a.bounds.y1 + by.y};
    return {Make({.kind = Node::Kind::Translate, .a = by, .left = std::move(a.node)}), box};
}

Shape Rotate(Shape a, Vec2 c, float degrees) {
    // The angle is negated because Evaluate turns the sample points back into the unrotated shape.
    // The corners below use the same cs and sn with the signs of sn swapped, which is the forward
    // turn: at 90 degrees a corner to the right of the centre goes below it, clockwise on screen.
    float r = -degrees * kPi / 180.0f;
    float cs = std::cos(r), sn = std::sin(r);
    // The rotated box: the original's corners turned about the centre, boxed again.
    Box b = a.bounds, box{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 corner : {Vec2{b.x0, b.y0}, Vec2{b.x1, b.y0}, Vec2{b.x0, b.y1}, Vec2{b.x1, b.y1}}) {
        Vec2 d = corner - c;
        Vec2 q{c.x + d.x * cs + d.y * sn, c.y - d.x * sn + d.y * cs};
        box = Merge(box, {q.x, q.y, q.x, q.y});
    }
    return {Make({.kind = Node::Kind::Rotate, .a = c, .f = cs, .g = sn, .left = std::move(a.node)}), box};
}

// --- shaders

Shader Solid(Rgba c) {
    Shader s;
    s.color_ = c;
    return s;
}

Shader Linear(Vec2 from, Vec2 to, std::vector<Stop> stops) {
    Shader s;
    s.kind_ = Shader::Kind::Linear;
    s.origin_ = from;
    s.axis_ = to - from;
    // Dividing by the squared length makes t run from 0 at `from` to 1 at `to`: along (0,0) to
    // (0,10), the point (3,5) gives 50 / 100 = 0.5. The floor covers equal ends, where t is 0
    // everywhere.
    s.scale_ = std::max(Dot(s.axis_, s.axis_), 1e-9f);
    s.stops_ = std::move(stops);
    return s;
}

Shader Radial(Vec2 centre, float radius, std::vector<Stop> stops) {
    Shader s;
    s.kind_ = Shader::Kind::Radial;
    s.origin_ = centre;
    s.scale_ = std::max(radius, 1e-6f);
    s.stops_ = std::move(stops);
    return s;
}

Rgba Shader::operator()(Vec2 p) const {
    switch (kind_) {
    case Kind::Solid:
        return color_;
    case Kind::Linear:
        return Sample(stops_, Dot(p - origin_, axis_) / scale_);
    case Kind::Radial:
        return Sample(stops_, Length(p - origin_) / scale_);
    }
    return color_;
}

// --- painting

void Fill(Bitmap& bitmap, const Shape& shape, const Shader& shader, float soft, float opacity) {
    // `soft` is a divisor below, and the floor also keeps the edge at least half a pixel wide.
    soft = std::max(soft, 0.5f);
    // Coverage reaches zero at soft / 2 outside the edge, so this margin cuts nothing off.
    Box b = shape.bounds.Grown(soft + 1);
    // The limits are inclusive and clamped to the bitmap. The loops depend on that, since they
    // write through At and BlendOnto, which check no bounds.
    int x0 = std::max(0, static_cast<int>(std::floor(b.x0)));
    int y0 = std::max(0, static_cast<int>(std::floor(b.y0)));
    int x1 = std::min(bitmap.Width() - 1, static_cast<int>(std::ceil(b.x1)));
    int y1 = std::min(bitmap.Height() - 1, static_cast<int>(std::ceil(b.y1)));
    const bool smooth = soft > 1.5f;
    const bool solid = shader.IsSolid();
    // A solid colour is looked up once here; a gradient is asked again for each covered pixel.
    const Rgba colour = shader({0, 0});
    float xs[kRun], ys[kRun], d[kRun];
    for (int y = y0; y <= y1; ++y) {
        // Distances and colours are taken at pixel centres.
        const float py = y + 0.5f;
        for (int i = 0; i < kRun; ++i) ys[i] = py;
        for (int xa = x0; xa <= x1; xa += kRun) {
            const int count = std::min(kRun, x1 - xa + 1);
            for (int i = 0; i < count; ++i) xs[i] = (xa + i) + 0.5f;
            Evaluate(*shape.node, xs, ys, count, d);
            Rgba* row = &bitmap.At(xa, y);
            for (int i = 0; i < count; ++i) {
                // With soft = 1 the coverage is 1 at half a pixel inside, 0.5 on the edge and 0 at
                // half a pixel outside. With soft = 8 a distance of 2 gives 0.25, which the
                // smoothing lowers to about 0.16.
                float coverage = Clamp01(0.5f - d[i] / soft);
                if (smooth) coverage = coverage * coverage * (3 - 2 * coverage);  // smooth falloff
                if (coverage <= 0) continue;
                Bitmap::BlendOnto(row[i], solid ? colour : shader({xs[i], py}), coverage * opacity);
            }
        }
    }
}

void FillRows(Bitmap& bitmap, int y0, int y1, const Shader& shader, float opacity) {
    for (int y = std::max(y0, 0); y < std::min(y1, bitmap.Height()); ++y) {
        // One sample at the row's centre stands for the whole row, so any change across x is lost.
        Rgba c = shader({0.5f, y + 0.5f});
        for (int x = 0; x < bitmap.Width(); ++x) bitmap.Blend(x, y, c, opacity);
    }
}

void Shadow(Bitmap& bitmap, const Shape& shape, Vec2 offset, float blur, Rgba color) {
    // For a blur of 8 the shape grows by 2 and the edge fades over 4 either way, so the shadow
    // runs from full at 2 inside the original edge to nothing at 6 outside. Draw it before the
    // shape, or it lies on top.
    Fill(bitmap, Translate(Grow(shape, blur * 0.25f), offset), Solid(color), blur);
}

void Gloss(Bitmap& bitmap, const Shape& shape, float inset, float strength) {
    Box b = shape.bounds;
    float top = b.y0 + inset, mid = b.y0 + (b.y1 - b.y0) * 0.5f;
    // The rectangle overhangs the top and sides by a pixel, so only its lower edge, at half
    // height, cuts the shape. The gradient has faded to nothing there, which hides the cut.
    Shape upper = Intersect(Grow(shape, -inset), RoundRect({b.x0 - 1, b.y0 - 1}, {b.x1 + 1, mid}, 0));
    Fill(bitmap, upper, Linear({0, top}, {0, mid}, {{0, Rgba{1, 1, 1, strength}}, {1, Rgba{1, 1, 1, 0}}}), 1.5f);
}

// The result is larger by 2 × radius on every side, the full reach of two passes: a 10 × 6 mask
// blurred by 3 becomes 22 × 18, with its old corner at (6, 6). To keep the picture in place, the
// caller must move it up and left by that much.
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
                // Mask::At gives 0 outside the mask, so the window needs no special case at the
                // borders and the divisor stays the same.
                for (int k = -radius; k <= radius; ++k) sum += out.At(horizontal ? x + k : x, horizontal ? y : y + k);
                tmp[static_cast<std::size_t>(y) * out.width + x] = sum / n;
            }
        }
        // Each pass reads one buffer and writes the other; the swap makes its result the input of
        // the next.
        out.coverage.swap(tmp);
    };
    for (int i = 0; i < 2; ++i) {
        pass(true);
        pass(false);
    }
    return out;
}

void FillMask(Bitmap& bitmap, const Mask& mask, Vec2 at, const Shader& shader, float opacity) {
    // Rounded to whole pixels, so each mask value lands on exactly one bitmap pixel: (10.6, 4.2)
    // becomes (11, 4).
    int ox = static_cast<int>(std::lround(at.x)), oy = static_cast<int>(std::lround(at.y));
    for (int y = 0; y < mask.height; ++y) {
        for (int x = 0; x < mask.width; ++x) {
            float c = mask.At(x, y);
            if (c <= 0) continue;
            // The shader is asked in bitmap coordinates, not the mask's, so a gradient must be
            // placed where the mask will lie.
            Vec2 p{ox + x + 0.5f, oy + y + 0.5f};
            // Blend skips pixels off the bitmap, so the mask may hang over its edges.
            bitmap.Blend(ox + x, oy + y, shader(p), c * opacity);
        }
    }
}

}  // namespace paint
