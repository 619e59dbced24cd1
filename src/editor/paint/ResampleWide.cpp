#include "ResampleWide.h"

#if defined(__x86_64__) && defined(__GNUC__)

#include <immintrin.h>

#include <algorithm>

namespace editor {

namespace {

// Each step a + (b - a) * f / 256 per channel, rounded, is a + mulhrs(b - a, f * 128): exact
// for f up to 255, and f = 256 (b itself) is weight 32767, which gives b - a back unchanged for
// any difference of two channels.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i lerp(__m256i a, __m256i b, __m256i w) {
    return _mm256_add_epi16(a, _mm256_mulhrs_epi16(_mm256_sub_epi16(b, a), w));
}

// The weight of each of eight pixels (32-bit lanes) in the four 16-bit channel lanes that
// unpacklo (or unpackhi) gives the pixel.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i spreadWeight(__m256i doubled,
                                                                        bool high) {
    return high ? _mm256_unpackhi_epi32(doubled, doubled) : _mm256_unpacklo_epi32(doubled, doubled);
}

// Pixels 0, 1, 4, 5 (or 2, 3, 6, 7) of eight, a 16-bit lane per channel.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i channelLanes(__m256i pixels, bool high) {
    const __m256i zero = _mm256_setzero_si256();
    return high ? _mm256_unpackhi_epi8(pixels, zero) : _mm256_unpacklo_epi8(pixels, zero);
}

// One half (pixels 0, 1, 4, 5 or 2, 3, 6, 7) of eight bilinear mixes; wx and wy hold each
// pixel's weight in both 16-bit halves of its lane.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i
mixHalf(__m256i tl, __m256i tr, __m256i bl, __m256i br, __m256i wx, __m256i wy, bool high) {
    const __m256i across = spreadWeight(wx, high);
    const __m256i top = lerp(channelLanes(tl, high), channelLanes(tr, high), across);
    const __m256i bottom = lerp(channelLanes(bl, high), channelLanes(br, high), across);
    return lerp(top, bottom, spreadWeight(wy, high));
}

// Eight positions in 32 fractional bits, each split into its 24.8 part (whole pixel and eight
// bits of fraction) and the 24 bits below, so that sums carry exactly in 32-bit lanes.
struct Positions {
    __m256i high;
    __m256i low;
};

constexpr std::int64_t kLowBits = (std::int64_t{1} << 24) - 1;

// An offset split the same way, for every lane.
struct Offset {
    int high;
    int low;
};

Offset split(std::int64_t value) {
    return {static_cast<int>(value >> 24), static_cast<int>(value & kLowBits)};
}

// The 24.8 part of positions + offset.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i atOffset(const Positions& p,
                                                                    Offset offset) {
    const __m256i carry =
        _mm256_srli_epi32(_mm256_add_epi32(p.low, _mm256_set1_epi32(offset.low)), 24);
    return _mm256_add_epi32(_mm256_add_epi32(p.high, _mm256_set1_epi32(offset.high)), carry);
}

[[gnu::target("avx2"), gnu::always_inline]] inline void advance(Positions& p, Offset step) {
    const __m256i low = _mm256_add_epi32(p.low, _mm256_set1_epi32(step.low));
    p.high = _mm256_add_epi32(_mm256_add_epi32(p.high, _mm256_set1_epi32(step.high)),
                              _mm256_srli_epi32(low, 24));
    p.low = _mm256_and_si256(low, _mm256_set1_epi32(static_cast<int>(kLowBits)));
}

// Positions start + k * step for k = 0..7.
[[gnu::target("avx2"), gnu::always_inline]] inline Positions positionsFrom(std::int64_t start,
                                                                           std::int64_t step) {
    alignas(32) int high[8];
    alignas(32) int low[8];
    for (int k = 0; k < 8; ++k) {
        const std::int64_t at = start + k * step;
        high[k] = static_cast<int>(at >> 24);
        low[k] = static_cast<int>(at & kLowBits);
    }
    return {_mm256_load_si256(reinterpret_cast<const __m256i*>(high)),
            _mm256_load_si256(reinterpret_cast<const __m256i*>(low))};
}

// A whole-pixel index and a weight for eight positions in 24.8 fixed point, taken at the
// picture's edge past its outer pixel centres. The index stops one short of the last pixel,
// the last then being its left or upper neighbour at fraction 256, so the pair read at the index
// always lies in the picture and mixes to the same value. The weight is the fraction times 128
// (at most 32767), in both 16-bit halves of the lane.
struct Axis {
    __m256i index;
    __m256i weight;
};

[[gnu::target("avx2"), gnu::always_inline]] inline Axis clampedAxis(__m256i at, int size) {
    const __m256i last = _mm256_set1_epi32((size - 1) << 8);
    const __m256i clamped = _mm256_min_epi32(_mm256_max_epi32(at, _mm256_setzero_si256()), last);
    const __m256i index =
        _mm256_min_epi32(_mm256_srli_epi32(clamped, 8), _mm256_set1_epi32(size - 2));
    const __m256i fraction = _mm256_sub_epi32(clamped, _mm256_slli_epi32(index, 8));
    const __m256i weight =
        _mm256_min_epi32(_mm256_slli_epi32(fraction, 7), _mm256_set1_epi32(32767));
    return {index, _mm256_or_si256(weight, _mm256_slli_epi32(weight, 16))};
}

// The same for positions known to lie half a pixel or more inside the picture, where the index
// stays below the last pixel and the fraction below 256 on its own.
[[gnu::target("avx2"), gnu::always_inline]] inline Axis plainAxis(__m256i at) {
    const __m256i weight = _mm256_slli_epi32(_mm256_and_si256(at, _mm256_set1_epi32(0xFF)), 7);
    return {_mm256_srli_epi32(at, 8), _mm256_or_si256(weight, _mm256_slli_epi32(weight, 16))};
}

// Pixels at and after offsets a and b, side by side.
[[gnu::target("avx2"), gnu::always_inline]] inline __m128i pairs(const Bitmap::Pixel* src,
                                                                 unsigned a, unsigned b) {
    const __m128i low = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + a));
    return _mm_castpd_si128(
        _mm_loadh_pd(_mm_castsi128_pd(low), reinterpret_cast<const double*>(src + b)));
}

// Eight pixel offsets, one per lane; unsigned, so they widen to an address for free.
struct Offsets {
    unsigned at[8];
};

[[gnu::target("avx2"), gnu::always_inline]] inline Offsets offsets(__m256i at) {
    const __m128i low = _mm256_castsi256_si128(at);
    const __m128i high = _mm256_extracti128_si256(at, 1);
    const auto lane = [](int value) { return static_cast<unsigned>(value); };
    return {{lane(_mm_cvtsi128_si32(low)), lane(_mm_extract_epi32(low, 1)),
             lane(_mm_extract_epi32(low, 2)), lane(_mm_extract_epi32(low, 3)),
             lane(_mm_cvtsi128_si32(high)), lane(_mm_extract_epi32(high, 1)),
             lane(_mm_extract_epi32(high, 2)), lane(_mm_extract_epi32(high, 3))}};
}

// The pixel pairs at eight offsets, split into the left and the right pixel of each.
[[gnu::target("avx2"), gnu::always_inline]] inline void
loadPairs(const Bitmap::Pixel* src, const Offsets& o, __m256i& left, __m256i& right) {
    const __m256i even = _mm256_inserti128_si256(
        _mm256_castsi128_si256(pairs(src, o.at[0], o.at[1])), pairs(src, o.at[4], o.at[5]), 1);
    const __m256i odd = _mm256_inserti128_si256(
        _mm256_castsi128_si256(pairs(src, o.at[2], o.at[3])), pairs(src, o.at[6], o.at[7]), 1);
    left = _mm256_castps_si256(
        _mm256_shuffle_ps(_mm256_castsi256_ps(even), _mm256_castsi256_ps(odd), 0x88));
    right = _mm256_castps_si256(
        _mm256_shuffle_ps(_mm256_castsi256_ps(even), _mm256_castsi256_ps(odd), 0xDD));
}

// Eight bilinear samples at the given 24.8 positions, added to the channel sums of pixels 0, 1,
// 4, 5 (low) and 2, 3, 6, 7 (high).
template <bool clamped>
[[gnu::target("avx2"), gnu::always_inline]] inline void
addSamples(const WideSampling& s, __m256i px, __m256i py, __m256i& low, __m256i& high) {
    const Axis x = clamped ? clampedAxis(px, s.width) : plainAxis(px);
    const Axis y = clamped ? clampedAxis(py, s.height) : plainAxis(py);
    const Offsets at =
        offsets(_mm256_add_epi32(_mm256_mullo_epi32(y.index, _mm256_set1_epi32(s.width)), x.index));
    __m256i tl;
    __m256i tr;
    __m256i bl;
    __m256i br;
    loadPairs(s.pixels, at, tl, tr);
    loadPairs(s.pixels + s.width, at, bl, br);
    low = _mm256_add_epi16(low, mixHalf(tl, tr, bl, br, x.weight, y.weight, false));
    high = _mm256_add_epi16(high, mixHalf(tl, tr, bl, br, x.weight, y.weight, true));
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
    Offset x;
    Offset y;
};

// Eight output pixels' channel sums over all taps; a single tap sits on the pixel's centre.
template <bool single, bool clamped>
[[gnu::target("avx2"), gnu::always_inline]] inline void
addTaps(const WideSampling& s, const Positions& px, const Positions& py, const TapOffset* taps,
        int count, __m256i& low, __m256i& high) {
    if constexpr (single) {
        addSamples<clamped>(s, px.high, py.high, low, high);
    } else {
        for (int t = 0; t < count; ++t) {
            addSamples<clamped>(s, atOffset(px, taps[t].x), atOffset(py, taps[t].y), low, high);
        }
    }
}

template <bool single>
[[gnu::target("avx2")]] void sampleRowAvx2(Bitmap::Pixel* out, const WideSampling& s,
                                           std::int64_t x, std::int64_t y, Span row, Span unclamped,
                                           const TapOffset* taps, int count) {
    constexpr std::int64_t kHalf = std::int64_t{1} << 31;
    const __m256i factorHigh = _mm256_set1_epi32(static_cast<int>(s.meanFactor >> 8));
    const __m256i factorLow = _mm256_set1_epi32(static_cast<int>(s.meanFactor & 0xFF));
    const Offset eightX = split(8 * s.stepX);
    const Offset eightY = split(8 * s.stepY);
    // Less half a pixel: the pixel centres' grid.
    Positions px = positionsFrom(x + row.first * s.stepX - kHalf, s.stepX);
    Positions py = positionsFrom(y + row.first * s.stepY - kHalf, s.stepY);
    for (int i = row.first; i < row.last; i += 8) {
        __m256i low = _mm256_setzero_si256();
        __m256i high = _mm256_setzero_si256();
        if (i >= unclamped.first && i + 8 <= unclamped.last) {
            addTaps<single, false>(s, px, py, taps, count, low, high);
        } else {
            addTaps<single, true>(s, px, py, taps, count, low, high);
        }
        if constexpr (!single) {
            low = mean(low, factorHigh, factorLow);
            high = mean(high, factorHigh, factorLow);
        }
        const __m256i pixels = _mm256_packus_epi16(low, high);
        if (i + 8 <= row.last) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), pixels);
        } else {
            alignas(32) Bitmap::Pixel rest[8];
            _mm256_store_si256(reinterpret_cast<__m256i*>(rest), pixels);
            std::copy(rest, rest + (row.last - i), out + i);
        }
        advance(px, eightX);
        advance(py, eightY);
    }
}

} // namespace

bool wideSamplingAvailable() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

void sampleRowWide(Bitmap::Pixel* out, const WideSampling& sampling, std::int64_t x, std::int64_t y,
                   Span row, Span unclamped) {
    if (sampling.taps == 1) {
        sampleRowAvx2<true>(out, sampling, x, y, row, unclamped, nullptr, 1);
        return;
    }
    TapOffset taps[kMaxTaps * kMaxTaps];
    int count = 0;
    for (int b = 0; b < sampling.taps; ++b) {
        for (int a = 0; a < sampling.taps; ++a) {
            taps[count++] = {
                split(sampling.firstTapX + a * sampling.tapAcrossX + b * sampling.tapDownX),
                split(sampling.firstTapY + a * sampling.tapAcrossY + b * sampling.tapDownY)};
        }
    }
    sampleRowAvx2<false>(out, sampling, x, y, row, unclamped, taps, count);
}

} // namespace editor

#else

namespace editor {

bool wideSamplingAvailable() {
    return false;
}

void sampleRowWide(Bitmap::Pixel*, const WideSampling&, std::int64_t, std::int64_t, Span, Span) {}

} // namespace editor

#endif
