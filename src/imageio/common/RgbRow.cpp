#include "RgbRow.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace imageio {

namespace {

#if defined(__x86_64__) && defined(__GNUC__)

// Eight pixels a step: each 128-bit half loads four pixels' twelve bytes (and four it ignores,
// so a step stops while the row has more than those left) and one shuffle per half turns them
// into blue, green, red and a zero that becomes the opaque alpha.
[[gnu::target("avx2")]] int widenAvx2(const std::uint8_t* rgb, editor::Bitmap::Pixel* out,
                                      int width) {
    const __m256i order = _mm256_setr_epi8(2, 1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1, 2,
                                           1, 0, -1, 5, 4, 3, -1, 8, 7, 6, -1, 11, 10, 9, -1);
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int x = 0;
    for (; x + 10 <= width; x += 8) {
        const std::uint8_t* in = rgb + 3 * x;
        const __m256i both = _mm256_inserti128_si256(
            _mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in))),
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 12)), 1);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                            _mm256_or_si256(_mm256_shuffle_epi8(both, order), opaque));
    }
    return x;
}

int widenWide(const std::uint8_t* rgb, editor::Bitmap::Pixel* out, int width) {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 ? widenAvx2(rgb, out, width) : 0;
}

#else

int widenWide(const std::uint8_t*, editor::Bitmap::Pixel*, int) {
    return 0;
}

#endif

} // namespace

void widenRgbRow(const std::uint8_t* rgb, editor::Bitmap::Pixel* out, int width) {
    for (int x = widenWide(rgb, out, width); x < width; ++x) {
        const std::uint8_t* p = rgb + 3 * x;
        out[x] = 0xFF000000u | std::uint32_t{p[0]} << 16 | std::uint32_t{p[1]} << 8 | p[2];
    }
}

} // namespace imageio
