#include "CutOutWide.h"

#if defined(__x86_64__) && defined(__GNUC__)

#include <immintrin.h>

#include <algorithm>

namespace editor {

namespace {

// Eight pixels' key test as one word each: all ones where every channel lies within the
// tolerance, that is where the difference less the tolerance saturates to 0 in every byte. The
// alpha byte's tolerance is 255, which passes any alpha.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i keyed8(const Bitmap::Pixel* in,
                                                                  __m256i key, __m256i tolerance) {
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
    const __m256i apart = _mm256_or_si256(_mm256_subs_epu8(p, key), _mm256_subs_epu8(key, p));
    return _mm256_cmpeq_epi32(_mm256_subs_epu8(apart, tolerance), _mm256_setzero_si256());
}

[[gnu::target("avx2")]] int markKeyAvx2(const Bitmap::Pixel* in, std::uint8_t* keyed, int n,
                                        Bitmap::Pixel key, int tolerance) {
    const __m256i k = _mm256_set1_epi32(static_cast<int>(key));
    const auto byte = static_cast<std::uint32_t>(tolerance);
    const __m256i t =
        _mm256_set1_epi32(static_cast<int>(0xFF000000u | byte << 16 | byte << 8 | byte));
    // The two packs interleave the 128-bit halves; this puts the pixels back in order.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int x = 0;
    for (; x + 32 <= n; x += 32) {
        const __m256i low = _mm256_packs_epi32(keyed8(in + x, k, t), keyed8(in + x + 8, k, t));
        const __m256i high =
            _mm256_packs_epi32(keyed8(in + x + 16, k, t), keyed8(in + x + 24, k, t));
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packs_epi16(low, high), order);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(keyed + x),
                            _mm256_and_si256(bytes, _mm256_set1_epi8(1)));
    }
    return x;
}

[[gnu::target("avx2")]] int rowSquaresAvx2(const std::uint8_t* keyed, std::uint8_t* squares, int n,
                                           int edge) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i byteSquares = _mm256_setr_epi8(
        0, 1, 4, 9, 16, 25, 36, 49, 64, 81, 100, 121, (char)144, (char)169, (char)196, (char)225, 0,
        1, 4, 9, 16, 25, 36, 49, 64, 81, 100, 121, (char)144, (char)169, (char)196, (char)225);
    const __m256i far = _mm256_set1_epi8(static_cast<char>((edge + 1) * (edge + 1)));
    int x = 0;
    for (; x + 32 <= n; x += 32) {
        auto* out = reinterpret_cast<__m256i*>(squares + x);
        // The two loads cover every byte within the edge of the step's 32 (the edge is at most
        // 16): with no key among them, as inside a stone, every square is far.
        const __m256i around =
            _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(keyed + x - edge)),
                            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(keyed + x + edge)));
        if (_mm256_testz_si256(around, around)) {
            _mm256_storeu_si256(out, far);
            continue;
        }
        __m256i distance = _mm256_set1_epi8(static_cast<char>(edge + 1));
        for (int dx = edge; dx >= 0; --dx) {
            const __m256i either = _mm256_or_si256(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(keyed + x - dx)),
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(keyed + x + dx)));
            distance = _mm256_blendv_epi8(_mm256_set1_epi8(static_cast<char>(dx)), distance,
                                          _mm256_cmpeq_epi8(either, zero));
        }
        _mm256_storeu_si256(out, _mm256_shuffle_epi8(byteSquares, distance));
    }
    return x;
}

// The lane operations for squares of one byte (32 pixels a step) or two (16). Byte sums
// saturate at 255, above any far value, so the minimum is still exact.
template <typename Square> struct Lanes;

template <> struct Lanes<std::uint8_t> {
    static constexpr int kStep = 32;
    [[gnu::target("avx2"), gnu::always_inline]] static __m256i spread(std::uint8_t v) {
        return _mm256_set1_epi8(static_cast<char>(v));
    }
    [[gnu::target("avx2"), gnu::always_inline]] static __m256i add(__m256i a, __m256i b) {
        return _mm256_adds_epu8(a, b);
    }
    [[gnu::target("avx2"), gnu::always_inline]] static __m256i min(__m256i a, __m256i b) {
        return _mm256_min_epu8(a, b);
    }
    [[gnu::target("avx2"), gnu::always_inline]] static __m256i equal(__m256i a, __m256i b) {
        return _mm256_cmpeq_epi8(a, b);
    }
};

template <> struct Lanes<std::uint16_t> {
    static constexpr int kStep = 16;
    [[gnu::target("avx2"), gnu::always_inline]] static __m256i spread(std::uint16_t v) {
        return _mm256_set1_epi16(static_cast<short>(v));
    }
    [[gnu::target("avx2"), gnu::always_inline]] static __m256i add(__m256i a, __m256i b) {
        return _mm256_add_epi16(a, b);
    }
    [[gnu::target("avx2"), gnu::always_inline]] static __m256i min(__m256i a, __m256i b) {
        return _mm256_min_epu16(a, b);
    }
    [[gnu::target("avx2"), gnu::always_inline]] static __m256i equal(__m256i a, __m256i b) {
        return _mm256_cmpeq_epi16(a, b);
    }
};

// Lowers the alpha of eight pixels to the alphas in the low bytes of `alpha8`, without a
// branch: at the stone's edge whether it lowers follows no pattern.
[[gnu::target("avx2"), gnu::always_inline]] inline void lowerAlpha8(__m256i* at, __m256i alpha8) {
    const __m256i colour = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i p = _mm256_loadu_si256(at);
    const __m256i lower =
        _mm256_min_epu32(_mm256_andnot_si256(colour, p), _mm256_slli_epi32(alpha8, 24));
    _mm256_storeu_si256(at, _mm256_or_si256(_mm256_and_si256(p, colour), lower));
}

// The ramp of a soft edge up to 4 pixels, whose squared distances are below 32, in two
// 16-byte tables for a byte shuffle; a wider edge's does not fit.
struct SmallRamp {
    bool fits = false;
    __m256i low{};
    __m256i high{};
};

[[gnu::target("avx2")]] SmallRamp smallRamp(std::uint8_t far, const std::uint8_t* ramp) {
    SmallRamp small;
    if (far >= 32) {
        return small;
    }
    alignas(32) std::uint8_t table[32] = {};
    std::copy(ramp, ramp + far + 1, table);
    const __m128i low = _mm_load_si128(reinterpret_cast<const __m128i*>(table));
    const __m128i high = _mm_load_si128(reinterpret_cast<const __m128i*>(table + 16));
    small.fits = true;
    small.low = _mm256_broadcastsi128_si256(low);
    small.high = _mm256_broadcastsi128_si256(high);
    return small;
}

// A step of pixels whose nearest distances are known: each alpha looked up in the ramp, then
// lowered.
template <typename Square>
[[gnu::target("avx2"), gnu::always_inline]] inline void
rampStep(Bitmap::Pixel* out, __m256i d, const std::uint8_t* ramp, const SmallRamp& small) {
    constexpr int kStep = Lanes<Square>::kStep;
    auto* at = reinterpret_cast<__m256i*>(out);
    if constexpr (sizeof(Square) == 1) {
        if (small.fits) {
            const __m256i upper = _mm256_cmpgt_epi8(d, _mm256_set1_epi8(15));
            const __m256i alphas = _mm256_blendv_epi8(_mm256_shuffle_epi8(small.low, d),
                                                      _mm256_shuffle_epi8(small.high, d), upper);
            const __m128i first = _mm256_castsi256_si128(alphas);
            const __m128i second = _mm256_extracti128_si256(alphas, 1);
            lowerAlpha8(at, _mm256_cvtepu8_epi32(first));
            lowerAlpha8(at + 1, _mm256_cvtepu8_epi32(_mm_srli_si128(first, 8)));
            lowerAlpha8(at + 2, _mm256_cvtepu8_epi32(second));
            lowerAlpha8(at + 3, _mm256_cvtepu8_epi32(_mm_srli_si128(second, 8)));
            return;
        }
    }
    alignas(32) Square nearest[kStep];
    alignas(32) std::uint32_t alphas[kStep];
    _mm256_store_si256(reinterpret_cast<__m256i*>(nearest), d);
    for (int i = 0; i < kStep; ++i) {
        alphas[i] = ramp[nearest[i]];
    }
    for (int part = 0; part < kStep / 8; ++part) {
        lowerAlpha8(at + part, _mm256_load_si256(reinterpret_cast<const __m256i*>(alphas) + part));
    }
}

// A step at a time: pixels whose nearest key lies beyond the edge stay, those on the key become
// transparent, and only a step that holds the edge itself looks up the ramp. A known count of
// rows (Fixed, 0 for any) lets the compiler keep their pointers and offsets at hand.
template <typename Square, int Fixed>
[[gnu::target("avx2")]] int nearestRampAvx2(Bitmap::Pixel* out, const Square* const* rowSquares,
                                            const Square* rowOffsets, int anyCount, int n,
                                            Square far, const std::uint8_t* ramp) {
    using L = Lanes<Square>;
    const int count = Fixed ? Fixed : anyCount;
    const Square* rows[Fixed ? Fixed : 1];
    __m256i offsets[Fixed ? Fixed : 1];
    for (int k = 0; k < Fixed; ++k) {
        rows[k] = rowSquares[k];
        offsets[k] = L::spread(rowOffsets[k]);
    }
    const __m256i farAll = L::spread(far);
    const __m256i colour = _mm256_set1_epi32(0x00FFFFFF);
    SmallRamp small;
    if constexpr (sizeof(Square) == 1) {
        small = smallRamp(far, ramp);
    }
    int x = 0;
    for (; x + L::kStep <= n; x += L::kStep) {
        __m256i d = farAll;
        if constexpr (Fixed != 0) {
#pragma GCC unroll 8
            for (int k = 0; k < Fixed; ++k) {
                const __m256i row =
                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[k] + x));
                d = L::min(d, L::add(row, offsets[k]));
            }
        } else {
            for (int k = 0; k < count; ++k) {
                const __m256i row =
                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rowSquares[k] + x));
                d = L::min(d, L::add(row, L::spread(rowOffsets[k])));
            }
        }
        if (_mm256_movemask_epi8(L::equal(d, farAll)) == -1) {
            continue;
        }
        if (_mm256_testz_si256(d, d)) {
            auto* at = reinterpret_cast<__m256i*>(out + x);
            for (int part = 0; part < L::kStep / 8; ++part) {
                _mm256_storeu_si256(at + part,
                                    _mm256_and_si256(_mm256_loadu_si256(at + part), colour));
            }
            continue;
        }
        rampStep<Square>(out + x, d, ramp, small);
    }
    return x;
}

bool hasAvx2() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

} // namespace

int markKeyWide(const Bitmap::Pixel* in, std::uint8_t* keyed, int n, Bitmap::Pixel key,
                int tolerance) {
    return hasAvx2() ? markKeyAvx2(in, keyed, n, key, tolerance) : 0;
}

int rowSquaresWide(const std::uint8_t* keyed, std::uint8_t* squares, int n, int edge) {
    return hasAvx2() && edge <= kMaxByteEdge ? rowSquaresAvx2(keyed, squares, n, edge) : 0;
}

int nearestRampWide(Bitmap::Pixel* out, const std::uint8_t* const* rowSquares,
                    const std::uint8_t* rowOffsets, int count, int n, std::uint8_t far,
                    const std::uint8_t* ramp) {
    if (!hasAvx2()) {
        return 0;
    }
    switch (count) {
    case 3:
        return nearestRampAvx2<std::uint8_t, 3>(out, rowSquares, rowOffsets, count, n, far, ramp);
    case 5:
        return nearestRampAvx2<std::uint8_t, 5>(out, rowSquares, rowOffsets, count, n, far, ramp);
    default:
        return nearestRampAvx2<std::uint8_t, 0>(out, rowSquares, rowOffsets, count, n, far, ramp);
    }
}

int nearestRampWide(Bitmap::Pixel* out, const std::uint16_t* const* rowSquares,
                    const std::uint16_t* rowOffsets, int count, int n, std::uint16_t far,
                    const std::uint8_t* ramp) {
    return hasAvx2()
               ? nearestRampAvx2<std::uint16_t, 0>(out, rowSquares, rowOffsets, count, n, far, ramp)
               : 0;
}

} // namespace editor

#else

namespace editor {

int markKeyWide(const Bitmap::Pixel*, std::uint8_t*, int, Bitmap::Pixel, int) {
    return 0;
}

int rowSquaresWide(const std::uint8_t*, std::uint8_t*, int, int) {
    return 0;
}

int nearestRampWide(Bitmap::Pixel*, const std::uint8_t* const*, const std::uint8_t*, int, int,
                    std::uint8_t, const std::uint8_t*) {
    return 0;
}

int nearestRampWide(Bitmap::Pixel*, const std::uint16_t* const*, const std::uint16_t*, int, int,
                    std::uint16_t, const std::uint8_t*) {
    return 0;
}

} // namespace editor

#endif
