#include "BlendWide.h"

#if defined(__x86_64__) && defined(__GNUC__)

#include <immintrin.h>

namespace editor {

namespace {

// Luminance of eight pixels at once, bit-exact with luminance(). Per pixel, with its bytes
// B, G, R, A: maddubs gives the words B*11 + G*59 and R*30; adding the high word to the low one
// gives the weighted sum (at most 25 500, so no carry); mulhi by 5243 and a shift by 3 give
// sum * 5243 >> 19 = sum / 100, and the zero high word of the factor clears the high word.
[[gnu::target("avx2")]] __m256i luminance8(__m256i pixels) {
    const __m256i pairs = _mm256_maddubs_epi16(pixels, _mm256_set1_epi32(0x001E3B0B));
    const __m256i sum = _mm256_add_epi32(pairs, _mm256_srli_epi32(pairs, 16));
    return _mm256_srli_epi32(_mm256_mulhi_epu16(sum, _mm256_set1_epi32(5243)), 3);
}

template <BlendMode mode>
[[gnu::target("avx2")]] int blendAvx2(Bitmap::Pixel* dst, const Bitmap::Pixel* src, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const __m256i ld = luminance8(d);
        const __m256i ls = luminance8(s);
        const __m256i take =
            mode == BlendMode::Darker ? _mm256_cmpgt_epi32(ld, ls) : _mm256_cmpgt_epi32(ls, ld);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_blendv_epi8(d, s, take));
    }
    return i;
}

} // namespace

int blendRowWide(Bitmap::Pixel* dst, const Bitmap::Pixel* src, int n, BlendMode mode) {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (!avx2) {
        return 0;
    }
    return mode == BlendMode::Darker ? blendAvx2<BlendMode::Darker>(dst, src, n)
                                     : blendAvx2<BlendMode::Lighter>(dst, src, n);
}

} // namespace editor

#else

namespace editor {

int blendRowWide(Bitmap::Pixel*, const Bitmap::Pixel*, int, BlendMode) {
    return 0;
}

} // namespace editor

#endif
