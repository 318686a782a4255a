// Blending for the software renderer, done here rather than by SDL: SDL's software blits
// blend one channel of one pixel at a time, and a screen at rest spends most of its frames
// there (a pulse under a dimmer, a strip under a panel). These loops are written so the
// compiler can run them several pixels at a time.
//
// Pixels are 32 bits with red in bits 16–23, green in 8–15, blue in 0–7 and alpha (or
// nothing) in 24–31: the window surface's order and the textures'. Colours are not
// premultiplied. Rounding is to the nearest level, so full cover gives the source exactly
// and none leaves the destination as it was.
#pragma once

#include <cstddef>
#include <cstdint>

namespace desktop::blend {

// A view of pixels: `stride` is in pixels, not bytes.
struct Pixels {
    std::uint32_t* data = nullptr;
    int stride = 0;
    // The same pixels from (x, y) on.
    Pixels At(int x, int y) const { return {data + static_cast<std::ptrdiff_t>(y) * stride + x, stride}; }
};

struct ConstPixels {
    const std::uint32_t* data = nullptr;
    int stride = 0;
    ConstPixels(const std::uint32_t* d, int s) : data(d), stride(s) {}
    // Pixels read, not written.
    ConstPixels(Pixels p) : data(p.data), stride(p.stride) {}
    ConstPixels At(int x, int y) const { return {data + static_cast<std::ptrdiff_t>(y) * stride + x, stride}; }
};

// A colour and opacity to multiply a picture by (as a tint), or to fill with.
struct Tint {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    bool White() const { return r == 255 && g == 255 && b == 255; }
};

// x / 255 rounded to the nearest whole number, exact for 0 ≤ x ≤ 255 · 255.
constexpr std::uint32_t Div255(std::uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }

// `src` (with its own alpha, times the tint) over `dst`, `width` × `height` pixels.
void Over(Pixels dst, ConstPixels src, int width, int height, Tint tint);
// `src` copied onto `dst` as it is (an opaque picture at full opacity, a kept backdrop).
void Copy(Pixels dst, ConstPixels src, int width, int height);
// A plain colour over `dst`; at full opacity it replaces what is there.
void Fill(Pixels dst, int width, int height, Tint color);

}  // namespace desktop::blend
