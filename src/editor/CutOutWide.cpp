/*
 * Wide versions of the cut-out row steps: marking key pixels, squared row distances, and the
 * nearest-distance alpha ramp. Each works in whole blocks of 32 or 16 pixels and returns how many
 * leading pixels it did, so the caller finishes the tail with scalar code. Every dispatcher
 * returns 0 when the processor lacks AVX2, row squares also when the edge is too wide, and on
 * other builds all three always return 0.
 */
#include "CutOutWide.h"

#if defined(__x86_64__) && defined(__GNUC__)

#include <immintrin.h>

namespace editor {

namespace {

// Eight pixels' key test as one word each: all ones where every channel lies within the
// tolerance, that is where the difference less the tolerance saturates to 0 in every byte. The
// alpha byte's tolerance is 255, which passes any alpha.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i keyed8(const Bitmap::Pixel* in,
                                                                  __m256i key, __m256i tolerance) {
    const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in));
    // Two saturating subtractions leave |p - key| in each byte: the one that would go negative
    // gives 0.
    const __m256i apart = _mm256_or_si256(_mm256_subs_epu8(p, key), _mm256_subs_epu8(key, p));
    return _mm256_cmpeq_epi32(_mm256_subs_epu8(apart, tolerance), _mm256_setzero_si256());
}

[[gnu::target("avx2")]] int markKeyAvx2(const Bitmap::Pixel* in, std::uint8_t* keyed, int n,
                                        Bitmap::Pixel key, int tolerance) {
    const __m256i k = _mm256_set1_epi32(static_cast<int>(key));
    // The tolerance goes into each of the R, G and B bytes, so it must fit a byte.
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
        // Signed saturating packs keep all ones as 0xFF and zero as 0, so the AND with 1 leaves
        // the 0 or 1 bytes that markKey writes.
        const __m256i bytes = _mm256_permutevar8x32_epi32(_mm256_packs_epi16(low, high), order);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(keyed + x),
                            _mm256_and_si256(bytes, _mm256_set1_epi8(1)));
    }
    return x;
}

[[gnu::target("avx2")]] int rowSquaresAvx2(const std::uint8_t* keyed, std::uint16_t* squares, int n,
                                           int edge) {
    const __m256i zero = _mm256_setzero_si256();
    // The byte lookup works within each 128-bit half and reads the low four bits of each index, so
    // the table is repeated in both halves and holds distances 0 to 15; edge + 1 must stay at or
    // below 15.
    const __m256i byteSquares = _mm256_setr_epi8(
        0, 1, 4, 9, 16, 25, 36, 49, 64, 81, 100, 121, (char)144, (char)169, (char)196, (char)225, 0,
        1, 4, 9, 16, 25, 36, 49, 64, 81, 100, 121, (char)144, (char)169, (char)196, (char)225);
    int x = 0;
    for (; x + 32 <= n; x += 32) {
        __m256i distance = _mm256_set1_epi8(static_cast<char>(edge + 1));
        for (int dx = edge; dx >= 0; --dx) {
            // Reads from keyed + x - edge to keyed + x + 31 + edge, so `edge` padding bytes are
            // needed on both sides of the row.
            const __m256i either = _mm256_or_si256(
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(keyed + x - dx)),
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(keyed + x + dx)));
            // Where either neighbour is a key pixel, dx replaces the distance; nearer offsets come
            // later and win, as in rowDistances.
            distance = _mm256_blendv_epi8(_mm256_set1_epi8(static_cast<char>(dx)), distance,
                                          _mm256_cmpeq_epi8(either, zero));
        }
        const __m256i square = _mm256_shuffle_epi8(byteSquares, distance);
        auto* out = reinterpret_cast<__m256i*>(squares + x);
        // The low sixteen squares widen to the first sixteen words and the high sixteen to the
        // next.
        _mm256_storeu_si256(out, _mm256_cvtepu8_epi16(_mm256_castsi256_si128(square)));
        _mm256_storeu_si256(out + 1, _mm256_cvtepu8_epi16(_mm256_extracti128_si256(square, 1)));
    }
    return x;
}

// Sixteen pixels a step: those whose nearest key lies beyond the edge stay, those on the key
// become transparent, and only a step that holds the edge itself looks up the ramp. A known
// count of rows (Fixed, 0 for any) lets the compiler keep their pointers and offsets at hand.
template <int Fixed>
[[gnu::target("avx2")]] int nearestRampAvx2(Bitmap::Pixel* out,
                                            const std::uint16_t* const* rowSquares,
                                            const std::uint16_t* rowOffsets, int anyCount, int n,
                                            std::uint16_t far, const std::uint8_t* ramp) {
    // With Fixed 3, for example, anyCount is ignored and exactly three rows are read.
    const int count = Fixed ? Fixed : anyCount;
    // A known count keeps each row's pointer and offset in a register.
    const std::uint16_t* rows[Fixed ? Fixed : 1];
    __m256i offsets[Fixed ? Fixed : 1];
    for (int k = 0; k < Fixed; ++k) {
        rows[k] = rowSquares[k];
        offsets[k] = _mm256_set1_epi16(static_cast<short>(rowOffsets[k]));
    }
    const __m256i farAll = _mm256_set1_epi16(static_cast<short>(far));
    const __m256i colour = _mm256_set1_epi32(0x00FFFFFF);
    alignas(32) std::uint16_t nearest[16];
    alignas(32) std::uint32_t alphas[16];
    int x = 0;
    for (; x + 16 <= n; x += 16) {
        __m256i d = farAll;
        if constexpr (Fixed != 0) {
#pragma GCC unroll 8
            for (int k = 0; k < Fixed; ++k) {
                const __m256i row =
                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rows[k] + x));
                // d is the least row square plus row offset, starting from far, so it never
                // exceeds far and ramp must hold far + 1 entries.
                d = _mm256_min_epu16(d, _mm256_add_epi16(row, offsets[k]));
            }
        } else {
            for (int k = 0; k < count; ++k) {
                const __m256i row =
                    _mm256_loadu_si256(reinterpret_cast<const __m256i*>(rowSquares[k] + x));
                d = _mm256_min_epu16(
                    d, _mm256_add_epi16(row, _mm256_set1_epi16(static_cast<short>(rowOffsets[k]))));
            }
        }
        // All sixteen words equal far, so no key lies within reach and these pixels keep their
        // alpha.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi16(d, farAll)) == -1) {
            continue;
        }
        auto* at = reinterpret_cast<__m256i*>(out + x);
        // All sixteen pixels lie on a key pixel: only their alpha is cleared.
        if (_mm256_testz_si256(d, d)) {
            _mm256_storeu_si256(at, _mm256_and_si256(_mm256_loadu_si256(at), colour));
            _mm256_storeu_si256(at + 1, _mm256_and_si256(_mm256_loadu_si256(at + 1), colour));
            continue;
        }
        _mm256_store_si256(reinterpret_cast<__m256i*>(nearest), d);
        for (int i = 0; i < 16; ++i) {
            alphas[i] = static_cast<std::uint32_t>(ramp[nearest[i]]) << 24;
        }
        // Branch-free: at the stone's edge whether the ramp lowers a pixel follows no pattern.
        for (int half = 0; half < 2; ++half) {
            const __m256i p = _mm256_loadu_si256(at + half);
            const __m256i a = _mm256_load_si256(reinterpret_cast<const __m256i*>(alphas) + half);
            // Only the alpha bits are compared, so a pixel's alpha can only fall, to min(old
            // alpha, ramp alpha) as in applyRamp, while its colour stays.
            const __m256i lower = _mm256_min_epu32(_mm256_andnot_si256(colour, p), a);
            _mm256_storeu_si256(at + half, _mm256_or_si256(_mm256_and_si256(p, colour), lower));
        }
    }
    return x;
}

bool hasAvx2() {
    // The check runs once, at the first call, and its result serves all three dispatchers.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}

} // namespace

int markKeyWide(const Bitmap::Pixel* in, std::uint8_t* keyed, int n, Bitmap::Pixel key,
                int tolerance) {
    return hasAvx2() ? markKeyAvx2(in, keyed, n, key, tolerance) : 0;
}

int rowSquaresWide(const std::uint8_t* keyed, std::uint16_t* squares, int n, int edge) {
    return hasAvx2() && edge <= kMaxWideEdge ? rowSquaresAvx2(keyed, squares, n, edge) : 0;
}

int nearestRampWide(Bitmap::Pixel* out, const std::uint16_t* const* rowSquares,
                    const std::uint16_t* rowOffsets, int count, int n, std::uint16_t far,
                    const std::uint8_t* ramp) {
    if (!hasAvx2()) {
        return 0;
    }
    // Counts 3 and 5 get their own builds; any other count is read at run time.
    switch (count) {
    case 3:
        return nearestRampAvx2<3>(out, rowSquares, rowOffsets, count, n, far, ramp);
    case 5:
        return nearestRampAvx2<5>(out, rowSquares, rowOffsets, count, n, far, ramp);
    default:
        return nearestRampAvx2<0>(out, rowSquares, rowOffsets, count, n, far, ramp);
    }
}

} // namespace editor

#else

namespace editor {

// Without x86-64 and GCC every step is left to the scalar loops.
int markKeyWide(const Bitmap::Pixel*, std::uint8_t*, int, Bitmap::Pixel, int) {
    return 0;
}

int rowSquaresWide(const std::uint8_t*, std::uint16_t*, int, int) {
    return 0;
}

int nearestRampWide(Bitmap::Pixel*, const std::uint16_t* const*, const std::uint16_t*, int, int,
                    std::uint16_t, const std::uint8_t*) {
    return 0;
}

} // namespace editor

#endif
