#include "BlendWide.h"

#if defined(__x86_64__) && defined(__GNUC__)

#include <immintrin.h>

#include <cstring>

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

// The loop's constants, made once per row: built inside the loop, the compiler makes them anew
// for every group of eight.
struct Constants {
    __m256i alphaBits;
    __m256i spreadAlpha; // each pixel's alpha into all four of its bytes
    __m256i bias;
    __m256i half;
    __m256i factor;
};

[[gnu::target("avx2")]] Constants makeConstants() {
    return {_mm256_set1_epi32(static_cast<int>(0xFF000000u)),
            _mm256_setr_epi8(3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15, 3, 3, 3, 3, 7,
                             7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15),
            _mm256_set1_epi8(-128), _mm256_set1_epi16(static_cast<short>(0x8000)),
            _mm256_set1_epi16(257)};
}

// Mixes eight pixels per channel, rounded as mixChannel. With the colours stored as c - 128
// (signed bytes) beside the weights alpha and 255 - alpha, one maddubs gives x - 32 640 for
// x = blended * alpha + texture * (255 - alpha), without saturating, as the weights add up to
// 255. Adding 32 768 gives x + 128, and for every x up to 65 025 the high word of
// (x + 128) * 257 is (x + 127) / 255. `alpha` holds each pixel's alpha in all four of its bytes;
// the top byte's result is replaced, as the texture stays opaque.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i mix8(const Constants& k, __m256i texture,
                                                                __m256i blended, __m256i alpha) {
    const __m256i b = _mm256_xor_si256(blended, k.bias);
    const __m256i t = _mm256_xor_si256(texture, k.bias);
    const __m256i inverse = _mm256_xor_si256(alpha, _mm256_set1_epi8(-1));
    const __m256i low =
        _mm256_maddubs_epi16(_mm256_unpacklo_epi8(alpha, inverse), _mm256_unpacklo_epi8(b, t));
    const __m256i high =
        _mm256_maddubs_epi16(_mm256_unpackhi_epi8(alpha, inverse), _mm256_unpackhi_epi8(b, t));
    return _mm256_or_si256(
        _mm256_packus_epi16(_mm256_mulhi_epu16(_mm256_add_epi16(low, k.half), k.factor),
                            _mm256_mulhi_epu16(_mm256_add_epi16(high, k.half), k.factor)),
        k.alphaBits);
}

// Which pixels Dunkel or Hell picks from the piece, by luminance.
template <BlendMode mode>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i picked(__m256i d, __m256i s) {
    if constexpr (mode == BlendMode::Darker) {
        return _mm256_cmpgt_epi32(luminance8(d), luminance8(s));
    } else {
        return _mm256_cmpgt_epi32(luminance8(s), luminance8(d));
    }
}

// Dunkel or Hell on eight pixels: opaque ones take the plain pick and transparent ones are
// skipped, so an opaque piece costs what it cost before pieces had alpha.
template <BlendMode mode>
[[gnu::target("avx2"), gnu::always_inline]] inline void
pick8(const Constants& k, Bitmap::Pixel* dst, const Bitmap::Pixel* src) {
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src));
    auto* out = reinterpret_cast<__m256i*>(dst);
    const bool opaque = _mm256_testc_si256(s, k.alphaBits);
    if (!opaque && _mm256_testz_si256(s, k.alphaBits)) {
        return;
    }
    const __m256i d = _mm256_loadu_si256(out);
    const __m256i take = picked<mode>(d, s);
    if (opaque) {
        _mm256_storeu_si256(out, _mm256_blendv_epi8(d, s, take));
        return;
    }
    const __m256i alpha = _mm256_and_si256(_mm256_shuffle_epi8(s, k.spreadAlpha), take);
    _mm256_storeu_si256(out, mix8(k, d, s, alpha));
}

template <BlendMode mode>
[[gnu::target("avx2")]] int pickAvx2(Bitmap::Pixel* dst, const Bitmap::Pixel* src, int n) {
    const Constants k = makeConstants();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        pick8<mode>(k, dst + i, src + i);
    }
    return i;
}

// Whether 32 piece pixels are all opaque.
[[gnu::target("avx2"), gnu::always_inline]] inline bool opaque32(const Constants& k,
                                                                 const Bitmap::Pixel* src) {
    const auto* in = reinterpret_cast<const __m256i*>(src);
    const __m256i all =
        _mm256_and_si256(_mm256_and_si256(_mm256_loadu_si256(in), _mm256_loadu_si256(in + 1)),
                         _mm256_and_si256(_mm256_loadu_si256(in + 2), _mm256_loadu_si256(in + 3)));
    return _mm256_testc_si256(all, k.alphaBits);
}

// Kopie, eight pixels a step: a group with alpha is mixed, a transparent one skipped. After an
// opaque group the loop looks for a run of opaque ones and copies it 32 pixels at a time, which
// keeps an opaque piece at the speed of a block copy; a piece with alpha everywhere never pays
// for that look.
[[gnu::target("avx2")]] int copyAvx2(Bitmap::Pixel* dst, const Bitmap::Pixel* src, int n) {
    const Constants k = makeConstants();
    int i = 0;
    while (i + 8 <= n) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        auto* out = reinterpret_cast<__m256i*>(dst + i);
        i += 8;
        if (!_mm256_testc_si256(s, k.alphaBits)) {
            if (!_mm256_testz_si256(s, k.alphaBits)) {
                const __m256i alpha = _mm256_shuffle_epi8(s, k.spreadAlpha);
                _mm256_storeu_si256(out, mix8(k, _mm256_loadu_si256(out), s, alpha));
            }
            continue;
        }
        _mm256_storeu_si256(out, s);
        for (; i + 32 <= n && opaque32(k, src + i); i += 32) {
            std::memcpy(dst + i, src + i, 32 * sizeof(Bitmap::Pixel));
        }
    }
    return i;
}

// Kopie of a premultiplied piece, eight pixels a step, rounded as mixPremultipliedChannel: as
// the piece's channel times 255 is a multiple of 255, that is the piece's channel plus mix8's
// rounding of texture * (255 - alpha) / 255, which mix8 gives for a black blend. The sum stays
// within a byte, as no premultiplied channel exceeds its alpha.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i
mixPremultiplied8(const Constants& k, __m256i texture, __m256i piece) {
    const __m256i alpha = _mm256_shuffle_epi8(piece, k.spreadAlpha);
    const __m256i under = mix8(k, texture, _mm256_setzero_si256(), alpha);
    return _mm256_or_si256(_mm256_add_epi8(under, piece), k.alphaBits);
}

[[gnu::target("avx2")]] int copyPremultipliedAvx2(Bitmap::Pixel* dst, const Bitmap::Pixel* src,
                                                  int n) {
    const Constants k = makeConstants();
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
        auto* out = reinterpret_cast<__m256i*>(dst + i);
        if (_mm256_testc_si256(s, k.alphaBits)) {
            _mm256_storeu_si256(out, s);
        } else if (!_mm256_testz_si256(s, k.alphaBits)) {
            _mm256_storeu_si256(out, mixPremultiplied8(k, _mm256_loadu_si256(out), s));
        }
    }
    return i;
}

} // namespace

int copyPremultipliedRowWide(Bitmap::Pixel* dst, const Bitmap::Pixel* src, int n) {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 ? copyPremultipliedAvx2(dst, src, n) : 0;
}

int blendRowWide(Bitmap::Pixel* dst, const Bitmap::Pixel* src, int n, BlendMode mode) {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (!avx2) {
        return 0;
    }
    switch (mode) {
    case BlendMode::Copy:
        return copyAvx2(dst, src, n);
    case BlendMode::Darker:
        return pickAvx2<BlendMode::Darker>(dst, src, n);
    case BlendMode::Lighter:
        return pickAvx2<BlendMode::Lighter>(dst, src, n);
    }
    return 0;
}

} // namespace editor

#else

namespace editor {

int blendRowWide(Bitmap::Pixel*, const Bitmap::Pixel*, int, BlendMode) {
    return 0;
}

int copyPremultipliedRowWide(Bitmap::Pixel*, const Bitmap::Pixel*, int) {
    return 0;
}

} // namespace editor

#endif
