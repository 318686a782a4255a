#include "desktop/Blend.h"

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__SSE2__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define GLINTPOP_BLEND_AVX2 1
#endif

namespace desktop::blend {

namespace {

// One pixel of `Over` (also the tail of a row the vector loop leaves).
inline std::uint32_t OverPixel(std::uint32_t s, std::uint32_t d, Tint tint, bool tinted) {
    std::uint32_t a = s >> 24, r = (s >> 16) & 0xFF, g = (s >> 8) & 0xFF, b = s & 0xFF;
    if (tinted) {
        a = Div255(a * tint.a);
        r = Div255(r * tint.r);
        g = Div255(g * tint.g);
        b = Div255(b * tint.b);
    }
    std::uint32_t rest = 255 - a;
    std::uint32_t outR = Div255(r * a + ((d >> 16) & 0xFF) * rest);
    std::uint32_t outG = Div255(g * a + ((d >> 8) & 0xFF) * rest);
    std::uint32_t outB = Div255(b * a + (d & 0xFF) * rest);
    std::uint32_t outA = a + Div255((d >> 24) * rest);
    return (outA << 24) | (outR << 16) | (outG << 8) | outB;
}

#if defined(__SSE2__)
// Four pixels at a time, each channel in 16 bits: every product and sum of the rounding
// division stays below 65536.
inline __m128i Div255x8(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Each pixel's alpha in all four of its lanes.
inline __m128i SpreadAlpha(__m128i px) {
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}

// Two pixels (in 16-bit lanes) of `Over`: the source's alpha lane is taken as 255, so the
// result's alpha is a + d·(255 − a)/255 like its colours' rule.
inline __m128i OverHalf(__m128i s, __m128i d, __m128i tint, bool tinted) {
    const __m128i alphaLane = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(255);
    if (tinted) s = Div255x8(_mm_mullo_epi16(s, tint));
    __m128i a = SpreadAlpha(s);
    s = _mm_or_si128(_mm_andnot_si128(_mm_cmpeq_epi16(alphaLane, full), s), alphaLane);
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a)));
    return Div255x8(sum);
}
#endif

#if defined(GLINTPOP_BLEND_AVX2)
// The same eight pixels at a time where the processor has AVX2 (chosen as the program runs:
// the build targets every x86-64). The 256-bit unpacks and packs work within each 128-bit
// half, so a row goes through them in order, and each lane's arithmetic is the rule above.
bool HasAvx2() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}

__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i x) {
    x = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(x, _mm256_srli_epi16(x, 8)), 8);
}

__attribute__((target("avx2"))) inline __m256i OverQuarter(__m256i s, __m256i d, __m256i tint, bool tinted) {
    const __m256i alphaLane = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    const __m256i full = _mm256_set1_epi16(255);
    if (tinted) s = Div255x16(_mm256_mullo_epi16(s, tint));
    __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    s = _mm256_or_si256(_mm256_andnot_si256(_mm256_cmpeq_epi16(alphaLane, full), s), alphaLane);
    __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, _mm256_sub_epi16(full, a)));
    return Div255x16(sum);
}

// Lanes [0, n) of eight: the end of a row, loaded and stored through the mask (the lanes
// beyond are neither read nor written).
__attribute__((target("avx2"))) inline __m256i FirstLanes(int n) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

__attribute__((target("avx2"))) inline __m256i OverEight(__m256i s, __m256i d, __m256i tint, bool tinted) {
    const __m256i zero = _mm256_setzero_si256();
    __m256i lo = OverQuarter(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), tint, tinted);
    __m256i hi = OverQuarter(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), tint, tinted);
    return _mm256_packus_epi16(lo, hi);
}

// `Over`, every row eight pixels at a time, its end through a mask.
__attribute__((target("avx2"))) void OverAvx2(Pixels dst, ConstPixels src, int width, int height, Tint tint, bool tinted) {
    const __m256i tint16 = _mm256_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a, tint.r,
                                            tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    const __m256i alphas = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const int whole = width & ~7;
    const __m256i end = FirstLanes(width - whole);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* d = dst.data + static_cast<std::ptrdiff_t>(y) * dst.stride;
        const std::uint32_t* s = src.data + static_cast<std::ptrdiff_t>(y) * src.stride;
        for (int x = 0; x < whole; x += 8) {
            __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
            __m256i alpha = _mm256_and_si256(sp, alphas);
            if (_mm256_testz_si256(alpha, alphas)) continue;
            if (!tinted && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, alphas)) == -1) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), sp);
                continue;
            }
            __m256i dp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + x));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), OverEight(sp, dp, tint16, tinted));
        }
        if (whole == width) continue;
        __m256i sp = _mm256_maskload_epi32(reinterpret_cast<const int*>(s + whole), end);
        if (_mm256_testz_si256(sp, alphas)) continue;
        __m256i dp = _mm256_maskload_epi32(reinterpret_cast<const int*>(d + whole), end);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(d + whole), end, OverEight(sp, dp, tint16, tinted));
    }
}

// A plain colour, not opaque, over every row, eight pixels at a time.
__attribute__((target("avx2"))) void FillAvx2(Pixels dst, int width, int height, std::uint32_t solid) {
    const __m256i zero = _mm256_setzero_si256();
    // The colour as a picture of one pixel repeated (OverEight spreads it to 16 bits).
    const __m256i s = _mm256_set1_epi32(static_cast<int>(solid));
    const int whole = width & ~7;
    const __m256i end = FirstLanes(width - whole);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = dst.data + static_cast<std::ptrdiff_t>(y) * dst.stride;
        for (int x = 0; x < whole; x += 8) {
            __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + x));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), OverEight(s, d, zero, false));
        }
        if (whole == width) continue;
        __m256i d = _mm256_maskload_epi32(reinterpret_cast<const int*>(row + whole), end);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(row + whole), end, OverEight(s, d, zero, false));
    }
}
#endif

void OverRow(std::uint32_t* __restrict dst, const std::uint32_t* __restrict src, int width, Tint tint, bool tinted) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i tint16 = _mm_set_epi16(tint.a, tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b);
    const __m128i alphas = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; x + 4 <= width; x += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
        // Most of a sprite is see-through (a glow's corners) or solid (a panel's inside):
        // four such pixels need no arithmetic.
        int solid = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphas), alphas));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphas), _mm_setzero_si128())) == 0xFFFF) continue;
        if (solid == 0xFFFF && !tinted) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), s);
            continue;
        }
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
        __m128i lo = OverHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), tint16, tinted);
        __m128i hi = OverHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), tint16, tinted);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; x < width; ++x) dst[x] = OverPixel(src[x], dst[x], tint, tinted);
}

}  // namespace

void Over(Pixels dst, ConstPixels src, int width, int height, Tint tint) {
    if (width <= 0 || height <= 0 || tint.a == 0) return;
    bool tinted = !tint.White() || tint.a != 255;
#if defined(GLINTPOP_BLEND_AVX2)
    if (HasAvx2()) {
        OverAvx2(dst, src, width, height, tint, tinted);
        return;
    }
#endif
    for (int y = 0; y < height; ++y) {
        OverRow(dst.data + static_cast<std::ptrdiff_t>(y) * dst.stride, src.data + static_cast<std::ptrdiff_t>(y) * src.stride,
                width, tint, tinted);
    }
}

void Copy(Pixels dst, ConstPixels src, int width, int height) {
    if (width <= 0 || height <= 0) return;
    for (int y = 0; y < height; ++y) {
        std::memcpy(dst.data + static_cast<std::ptrdiff_t>(y) * dst.stride,
                    src.data + static_cast<std::ptrdiff_t>(y) * src.stride, static_cast<std::size_t>(width) * 4);
    }
}

void Fill(Pixels dst, int width, int height, Tint color) {
    if (width <= 0 || height <= 0 || color.a == 0) return;
    const std::uint32_t solid =
        (std::uint32_t{color.a} << 24) | (std::uint32_t{color.r} << 16) | (std::uint32_t{color.g} << 8) | color.b;
#if defined(GLINTPOP_BLEND_AVX2)
    if (color.a != 255 && HasAvx2()) {
        FillAvx2(dst, width, height, solid);
        return;
    }
#endif
    for (int y = 0; y < height; ++y) {
        std::uint32_t* row = dst.data + static_cast<std::ptrdiff_t>(y) * dst.stride;
        if (color.a == 255) {
            for (int x = 0; x < width; ++x) row[x] = solid;
            continue;
        }
        int x = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i s = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(solid)), zero);
        for (; x + 4 <= width; x += 4) {
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
            __m128i lo = OverHalf(s, _mm_unpacklo_epi8(d, zero), s, false);
            __m128i hi = OverHalf(s, _mm_unpackhi_epi8(d, zero), s, false);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; x < width; ++x) row[x] = OverPixel(solid, row[x], {}, false);
    }
}

}  // namespace desktop::blend
