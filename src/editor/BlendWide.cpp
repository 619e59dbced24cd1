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

// Per channel, rounded as mixChannel: x = blended * alpha + texture * (255 - alpha) is at most
// 65 025, so it fits a 16-bit lane, and for every such x, y = x + 128 gives
// (y + (y >> 8)) >> 8 = (x + 127) / 255. The alpha bytes come spread over their pixel's four
// bytes; the top byte's result is replaced, as the texture stays opaque.
[[gnu::target("avx2")]] __m256i mixHalf(__m256i texture, __m256i blended, __m256i alpha) {
    const __m256i x = _mm256_add_epi16(
        _mm256_mullo_epi16(blended, alpha),
        _mm256_mullo_epi16(texture, _mm256_sub_epi16(_mm256_set1_epi16(255), alpha)));
    const __m256i y = _mm256_add_epi16(x, _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(y, _mm256_srli_epi16(y, 8)), 8);
}

[[gnu::target("avx2")]] __m256i mix8(__m256i texture, __m256i blended, __m256i alpha) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i low =
        mixHalf(_mm256_unpacklo_epi8(texture, zero), _mm256_unpacklo_epi8(blended, zero),
                _mm256_unpacklo_epi8(alpha, zero));
    const __m256i high =
        mixHalf(_mm256_unpackhi_epi8(texture, zero), _mm256_unpackhi_epi8(blended, zero),
                _mm256_unpackhi_epi8(alpha, zero));
    return _mm256_or_si256(_mm256_packus_epi16(low, high),
                           _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

// Which pixels the mode picks from the piece: every one for Copy, else by luminance.
template <BlendMode mode> [[gnu::target("avx2")]] __m256i picked(__m256i d, __m256i s) {
    if constexpr (mode == BlendMode::Copy) {
        return _mm256_set1_epi32(-1);
    } else if constexpr (mode == BlendMode::Darker) {
        return _mm256_cmpgt_epi32(luminance8(d), luminance8(s));
    } else {
        return _mm256_cmpgt_epi32(luminance8(s), luminance8(d));
    }
}

// Runs of eight opaque piece pixels take the plain pick, and runs of eight transparent ones are
// skipped, so an opaque piece costs what it cost before pieces had alpha.
template <BlendMode mode>
[[gnu::target("avx2")]] int blendAvx2(Bitmap::Pixel* dst, const Bitmap::Pixel* src, int n) {
    const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    const __m256i spreadAlpha =
        _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15, 3, 3, 3, 3, 7, 7,
                         7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        auto* out = reinterpret_cast<__m256i*>(dst + i);
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        const bool opaque = _mm256_testc_si256(s, alphaBits);
        if (mode == BlendMode::Copy && opaque) {
            _mm256_storeu_si256(out, s);
            continue;
        }
        if (_mm256_testz_si256(s, alphaBits)) {
            continue;
        }
        const __m256i d = _mm256_loadu_si256(out);
        const __m256i take = picked<mode>(d, s);
        if (opaque) {
            _mm256_storeu_si256(out, _mm256_blendv_epi8(d, s, take));
            continue;
        }
        const __m256i alpha = _mm256_and_si256(_mm256_shuffle_epi8(s, spreadAlpha), take);
        _mm256_storeu_si256(out, mix8(d, s, alpha));
    }
    return i;
}

} // namespace

int blendRowWide(Bitmap::Pixel* dst, const Bitmap::Pixel* src, int n, BlendMode mode) {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (!avx2) {
        return 0;
    }
    switch (mode) {
    case BlendMode::Copy:
        return blendAvx2<BlendMode::Copy>(dst, src, n);
    case BlendMode::Darker:
        return blendAvx2<BlendMode::Darker>(dst, src, n);
    case BlendMode::Lighter:
        return blendAvx2<BlendMode::Lighter>(dst, src, n);
    }
    return 0;
}

} // namespace editor

#else

namespace editor {

int blendRowWide(Bitmap::Pixel*, const Bitmap::Pixel*, int, BlendMode) {
    return 0;
}

} // namespace editor

#endif
