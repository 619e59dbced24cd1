#include "ResampleWide.h"

#if defined(__x86_64__) && defined(__GNUC__)

#include <immintrin.h>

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

[[gnu::target("avx2")]] int sampleRowAvx2(Bitmap::Pixel* out, const Bitmap::Pixel* src, int width,
                                          std::int64_t x, std::int64_t y, std::int64_t stepX,
                                          std::int64_t stepY, int n) {
    constexpr std::int64_t kHalf = std::int64_t{1} << 31;
    const auto* base = reinterpret_cast<const int*>(src);
    const __m256i fourX = _mm256_set1_epi64x(4 * stepX);
    const __m256i fourY = _mm256_set1_epi64x(4 * stepY);
    const __m256i eightX = _mm256_set1_epi64x(8 * stepX);
    const __m256i eightY = _mm256_set1_epi64x(8 * stepY);
    // Positions of the first four pixels, less half a pixel: the pixel centres' grid.
    __m256i px = _mm256_setr_epi64x(x - kHalf, x - kHalf + stepX, x - kHalf + 2 * stepX,
                                    x - kHalf + 3 * stepX);
    __m256i py = _mm256_setr_epi64x(y - kHalf, y - kHalf + stepY, y - kHalf + 2 * stepY,
                                    y - kHalf + 3 * stepY);
    const __m256i byteMask = _mm256_set1_epi32(0xFF);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i rowStep = _mm256_set1_epi32(width);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i vx = pixelAndFraction(px, _mm256_add_epi64(px, fourX));
        const __m256i vy = pixelAndFraction(py, _mm256_add_epi64(py, fourY));
        px = _mm256_add_epi64(px, eightX);
        py = _mm256_add_epi64(py, eightY);
        const __m256i fx = _mm256_and_si256(vx, byteMask);
        const __m256i fy = _mm256_and_si256(vy, byteMask);
        const __m256i at = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srli_epi32(vy, 8), rowStep),
                                            _mm256_srli_epi32(vx, 8));
        // Without a fraction the right or lower neighbour is the pixel itself, as in the plain
        // sample, so nothing past the picture is read.
        const __m256i right =
            _mm256_andnot_si256(_mm256_cmpeq_epi32(fx, zero), _mm256_set1_epi32(1));
        const __m256i down = _mm256_andnot_si256(_mm256_cmpeq_epi32(fy, zero), rowStep);
        const __m256i below = _mm256_add_epi32(at, down);
        const __m256i tl = _mm256_i32gather_epi32(base, at, 4);
        const __m256i tr = _mm256_i32gather_epi32(base, _mm256_add_epi32(at, right), 4);
        const __m256i bl = _mm256_i32gather_epi32(base, below, 4);
        const __m256i br = _mm256_i32gather_epi32(base, _mm256_add_epi32(below, right), 4);
        const __m256i low = mixHalf(tl, tr, bl, br, fx, fy, false);
        const __m256i high = mixHalf(tl, tr, bl, br, fx, fy, true);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), _mm256_packus_epi16(low, high));
    }
    return i;
}

} // namespace

int sampleRowWide(Bitmap::Pixel* out, const Bitmap::Pixel* src, int width, std::int64_t x,
                  std::int64_t y, std::int64_t stepX, std::int64_t stepY, int n) {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 ? sampleRowAvx2(out, src, width, x, y, stepX, stepY, n) : 0;
}

} // namespace editor

#else

namespace editor {

int sampleRowWide(Bitmap::Pixel*, const Bitmap::Pixel*, int, std::int64_t, std::int64_t,
                  std::int64_t, std::int64_t, int) {
    return 0;
}

} // namespace editor

#endif
