#include "ResampleWide.h"

#if defined(__x86_64__) && defined(__GNUC__)

#include <immintrin.h>

#include <algorithm>
#include <cmath>

namespace editor {

namespace {

// Bits 24..55 of each of eight 64-bit positions (two vectors of four): the whole pixel above
// eight bits of fraction.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i pixelAndFraction(__m256i low,
                                                                            __m256i high) {
    const __m256i evens = _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6);
    const __m256i a = _mm256_permutevar8x32_epi32(_mm256_srli_epi64(low, 24), evens);
    const __m256i b = _mm256_permutevar8x32_epi32(_mm256_srli_epi64(high, 24), evens);
    return _mm256_permute2x128_si256(a, b, 0x20);
}

// Weights 256 - f and f for the pixel pairs that unpacklo (or unpackhi) makes of a vector of
// eight pixels: each 16-bit channel lane gets its pixel's weight.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i spreadWeight(__m256i f, bool high) {
    const __m256i doubled = _mm256_or_si256(f, _mm256_slli_epi32(f, 16));
    return high ? _mm256_unpackhi_epi32(doubled, doubled) : _mm256_unpacklo_epi32(doubled, doubled);
}

// a * (256 - f) + b * f + 128 >> 8 per 16-bit lane; no lane overflows.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i mix16(__m256i a, __m256i b,
                                                                 __m256i inverse, __m256i f) {
    const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(a, inverse), _mm256_mullo_epi16(b, f));
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), 8);
}

// Pixels 0, 1, 4, 5 (or 2, 3, 6, 7) of eight, a 16-bit lane per channel.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i channelLanes(__m256i pixels, bool high) {
    const __m256i zero = _mm256_setzero_si256();
    return high ? _mm256_unpackhi_epi8(pixels, zero) : _mm256_unpacklo_epi8(pixels, zero);
}

// One half (pixels 0, 1, 4, 5 or 2, 3, 6, 7) of eight bilinear mixes.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i
mixHalf(__m256i tl, __m256i tr, __m256i bl, __m256i br, __m256i fx, __m256i fy, bool high) {
    const __m256i full = _mm256_set1_epi16(256);
    const __m256i wx = spreadWeight(fx, high);
    const __m256i wy = spreadWeight(fy, high);
    const __m256i ix = _mm256_sub_epi16(full, wx);
    const __m256i iy = _mm256_sub_epi16(full, wy);
    const __m256i top = mix16(channelLanes(tl, high), channelLanes(tr, high), ix, wx);
    const __m256i bottom = mix16(channelLanes(bl, high), channelLanes(br, high), ix, wx);
    return mix16(top, bottom, iy, wy);
}

// A whole-pixel index and a fraction 0..256 for eight positions in 24.8 fixed point, taken at
// the picture's edge past its outer pixel centres. The index stops one short of the last pixel,
// the last then being its left or upper neighbour at fraction 256, so the pair read at the index
// always lies in the picture and mixes to the same value.
struct Axis {
    __m256i index;
    __m256i fraction;
};

[[gnu::target("avx2"), gnu::always_inline]] inline Axis clampedAxis(__m256i at, int size) {
    const __m256i last = _mm256_set1_epi32((size - 1) << 8);
    const __m256i clamped = _mm256_min_epi32(_mm256_max_epi32(at, _mm256_setzero_si256()), last);
    const __m256i index =
        _mm256_min_epi32(_mm256_srli_epi32(clamped, 8), _mm256_set1_epi32(size - 2));
    return {index, _mm256_sub_epi32(clamped, _mm256_slli_epi32(index, 8))};
}

// Pixels at and after offsets a and b, side by side.
[[gnu::target("avx2"), gnu::always_inline]] inline __m128i pairs(const Bitmap::Pixel* src, int a,
                                                                 int b) {
    const __m128i low = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + a));
    return _mm_castpd_si128(
        _mm_loadh_pd(_mm_castsi128_pd(low), reinterpret_cast<const double*>(src + b)));
}

// The pixel pairs at eight offsets, split into the left and the right pixel of each.
[[gnu::target("avx2"), gnu::always_inline]] inline void loadPairs(const Bitmap::Pixel* src,
                                                                  const int* at, __m256i& left,
                                                                  __m256i& right) {
    const __m256i even = _mm256_inserti128_si256(
        _mm256_castsi128_si256(pairs(src, at[0], at[1])), pairs(src, at[4], at[5]), 1);
    const __m256i odd = _mm256_inserti128_si256(_mm256_castsi128_si256(pairs(src, at[2], at[3])),
                                                pairs(src, at[6], at[7]), 1);
    left = _mm256_castps_si256(
        _mm256_shuffle_ps(_mm256_castsi256_ps(even), _mm256_castsi256_ps(odd), 0x88));
    right = _mm256_castps_si256(
        _mm256_shuffle_ps(_mm256_castsi256_ps(even), _mm256_castsi256_ps(odd), 0xDD));
}

// Eight bilinear samples at positions (px, py), each two vectors of four 64-bit positions,
// added to the channel sums of pixels 0, 1, 4, 5 (low) and 2, 3, 6, 7 (high).
[[gnu::target("avx2"), gnu::always_inline]] inline void
addSamples(const WideSampling& s, const __m256i px[2], const __m256i py[2], __m256i& low,
           __m256i& high) {
    const Axis x = clampedAxis(pixelAndFraction(px[0], px[1]), s.width);
    const Axis y = clampedAxis(pixelAndFraction(py[0], py[1]), s.height);
    alignas(32) int top[8];
    alignas(32) int bottom[8];
    const __m256i at =
        _mm256_add_epi32(_mm256_mullo_epi32(y.index, _mm256_set1_epi32(s.width)), x.index);
    _mm256_store_si256(reinterpret_cast<__m256i*>(top), at);
    _mm256_store_si256(reinterpret_cast<__m256i*>(bottom),
                       _mm256_add_epi32(at, _mm256_set1_epi32(s.width)));
    __m256i tl;
    __m256i tr;
    __m256i bl;
    __m256i br;
    loadPairs(s.pixels, top, tl, tr);
    loadPairs(s.pixels, bottom, bl, br);
    low = _mm256_add_epi16(low, mixHalf(tl, tr, bl, br, x.fraction, y.fraction, false));
    high = _mm256_add_epi16(high, mixHalf(tl, tr, bl, br, x.fraction, y.fraction, true));
}

// (total * factor + 2^23) >> 24 for totals in 32-bit lanes: the product is split at bit 8 of
// the factor, which leaves the rounding exact and every sum below 2^31.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i scaled(__m256i total, __m256i factorHigh,
                                                                  __m256i factorLow) {
    const __m256i low = _mm256_srli_epi32(
        _mm256_add_epi32(_mm256_mullo_epi32(total, factorLow), _mm256_set1_epi32(1 << 23)), 8);
    return _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi32(total, factorHigh), low), 16);
}

// The mean of each 16-bit channel sum.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i mean(__m256i sums, __m256i factorHigh,
                                                                __m256i factorLow) {
    const __m256i zero = _mm256_setzero_si256();
    return _mm256_packus_epi32(scaled(_mm256_unpacklo_epi16(sums, zero), factorHigh, factorLow),
                               scaled(_mm256_unpackhi_epi16(sums, zero), factorHigh, factorLow));
}

struct TapOffset {
    std::int64_t x;
    std::int64_t y;
};

[[gnu::target("avx2")]] void sampleRowAvx2(Bitmap::Pixel* out, const WideSampling& s,
                                           std::int64_t x, std::int64_t y, int n,
                                           const TapOffset* taps, int count) {
    constexpr std::int64_t kHalf = std::int64_t{1} << 31;
    const __m256i fourX = _mm256_set1_epi64x(4 * s.stepX);
    const __m256i fourY = _mm256_set1_epi64x(4 * s.stepY);
    const __m256i eightX = _mm256_set1_epi64x(8 * s.stepX);
    const __m256i eightY = _mm256_set1_epi64x(8 * s.stepY);
    const __m256i factorHigh = _mm256_set1_epi32(static_cast<int>(s.meanFactor >> 8));
    const __m256i factorLow = _mm256_set1_epi32(static_cast<int>(s.meanFactor & 0xFF));
    // Positions of the first four pixels, less half a pixel: the pixel centres' grid.
    __m256i baseX = _mm256_setr_epi64x(x - kHalf, x - kHalf + s.stepX, x - kHalf + 2 * s.stepX,
                                       x - kHalf + 3 * s.stepX);
    __m256i baseY = _mm256_setr_epi64x(y - kHalf, y - kHalf + s.stepY, y - kHalf + 2 * s.stepY,
                                       y - kHalf + 3 * s.stepY);
    for (int i = 0; i < n; i += 8) {
        __m256i low = _mm256_setzero_si256();
        __m256i high = _mm256_setzero_si256();
        for (int t = 0; t < count; ++t) {
            const __m256i dx = _mm256_set1_epi64x(taps[t].x);
            const __m256i dy = _mm256_set1_epi64x(taps[t].y);
            const __m256i px[2] = {_mm256_add_epi64(baseX, dx),
                                   _mm256_add_epi64(_mm256_add_epi64(baseX, fourX), dx)};
            const __m256i py[2] = {_mm256_add_epi64(baseY, dy),
                                   _mm256_add_epi64(_mm256_add_epi64(baseY, fourY), dy)};
            addSamples(s, px, py, low, high);
        }
        if (count > 1) {
            low = mean(low, factorHigh, factorLow);
            high = mean(high, factorHigh, factorLow);
        }
        const __m256i pixels = _mm256_packus_epi16(low, high);
        if (i + 8 <= n) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), pixels);
        } else {
            alignas(32) Bitmap::Pixel rest[8];
            _mm256_store_si256(reinterpret_cast<__m256i*>(rest), pixels);
            std::copy(rest, rest + (n - i), out + i);
        }
        baseX = _mm256_add_epi64(baseX, eightX);
        baseY = _mm256_add_epi64(baseY, eightY);
    }
}

// Whether every position the row reaches, tail and taps included, stays well within the 24.8
// lanes the vector loop turns it into (bit 55 of a position is bit 31 of a lane).
bool withinLanes(const WideSampling& s, std::int64_t x, std::int64_t y, int n) {
    const auto reach = [&s, n](double start, double step, double across, double down,
                               double first) {
        return std::abs(start) + (n + 8.0) * std::abs(step) + std::abs(first) +
               s.taps * (std::abs(across) + std::abs(down));
    };
    constexpr double kLimit = 0x1p53;
    return reach(double(x), double(s.stepX), double(s.tapAcrossX), double(s.tapDownX),
                 double(s.firstTapX)) < kLimit &&
           reach(double(y), double(s.stepY), double(s.tapAcrossY), double(s.tapDownY),
                 double(s.firstTapY)) < kLimit;
}

} // namespace

bool sampleRowWide(Bitmap::Pixel* out, const WideSampling& sampling, std::int64_t x,
                   std::int64_t y, int n) {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (!avx2 || !withinLanes(sampling, x, y, n)) {
        return false;
    }
    TapOffset taps[256];
    int count = 0;
    for (int b = 0; b < sampling.taps; ++b) {
        for (int a = 0; a < sampling.taps; ++a) {
            taps[count++] = {sampling.firstTapX + a * sampling.tapAcrossX + b * sampling.tapDownX,
                             sampling.firstTapY + a * sampling.tapAcrossY + b * sampling.tapDownY};
        }
    }
    sampleRowAvx2(out, sampling, x, y, n, taps, count);
    return true;
}

} // namespace editor

#else

namespace editor {

bool sampleRowWide(Bitmap::Pixel*, const WideSampling&, std::int64_t, std::int64_t, int) {
    return false;
}

} // namespace editor

#endif
