#include "BmpEncoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include <immintrin.h>

namespace imageio {

namespace {

static_assert(std::endian::native == std::endian::little,
              "the bitmap's 0xFFRRGGBB words are BGRX bytes only on little-endian hosts");

constexpr std::uint32_t kHeadersSize = 14 + 40;
constexpr std::uint32_t kDotsPerMeter = 3937; // 100 dpi

std::size_t strideOf(int width) {
    return (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
}

void putLe(std::uint8_t* at, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
        at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

std::array<std::uint8_t, kHeadersSize> headers(const editor::Bitmap& picture) {
    const auto rowsSize = static_cast<std::uint32_t>(strideOf(picture.width()) *
                                                     static_cast<std::size_t>(picture.height()));
    std::array<std::uint8_t, kHeadersSize> h{};
    h[0] = 'B';
    h[1] = 'M';
    putLe(&h[2], kHeadersSize + rowsSize, 4);
    putLe(&h[10], kHeadersSize, 4);
    putLe(&h[14], 40, 4);
    putLe(&h[18], static_cast<std::uint32_t>(picture.width()), 4);
    putLe(&h[22], static_cast<std::uint32_t>(picture.height()), 4);
    putLe(&h[26], 1, 2);  // planes
    putLe(&h[28], 24, 2); // bits per pixel, no compression
    putLe(&h[34], rowsSize, 4);
    putLe(&h[38], kDotsPerMeter, 4);
    putLe(&h[42], kDotsPerMeter, 4);
    return h;
}

// Four pixels' blue, green and red bytes in the low twelve bytes, zeros above.
[[gnu::target("ssse3"), gnu::always_inline]] inline __m128i
threeBytesOfFour(const editor::Bitmap::Pixel* in) {
    const __m128i dropFourth =
        _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    return _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)), dropFourth);
}

// Sixteen pixels at a time: each group of four loses its fourth bytes in one shuffle, and the
// four groups are joined into three stores. Returns how many pixels it packed.
[[gnu::target("ssse3")]] int packSixteens(const editor::Bitmap::Pixel* in, int width,
                                          std::uint8_t* out) {
    int x = 0;
    for (; x + 16 <= width; x += 16, out += 48) {
        const __m128i a = threeBytesOfFour(in + x);
        const __m128i b = threeBytesOfFour(in + x + 4);
        const __m128i c = threeBytesOfFour(in + x + 8);
        const __m128i d = threeBytesOfFour(in + x + 12);
        auto* at = reinterpret_cast<__m128i*>(out);
        _mm_storeu_si128(at, _mm_or_si128(a, _mm_slli_si128(b, 12)));
        _mm_storeu_si128(at + 1, _mm_or_si128(_mm_srli_si128(b, 4), _mm_slli_si128(c, 8)));
        _mm_storeu_si128(at + 2, _mm_or_si128(_mm_srli_si128(c, 8), _mm_slli_si128(d, 4)));
    }
    return x;
}

// Eight pixels' blue, green and red bytes in the low 24 bytes: a shuffle packs each half's
// twelve, a permute joins the halves.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i
threeBytesOfEight(const editor::Bitmap::Pixel* in) {
    const __m256i dropFourth =
        _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4, 5, 6,
                         8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
    const __m256i packed =
        _mm256_shuffle_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(in)), dropFourth);
    return _mm256_permutevar8x32_epi32(packed, _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7));
}

// Thirty-two pixels at a time in four overlapping 32-byte stores, each of whose last eight bytes
// the next store (or the pixels after the step) overwrites; so the step stops while three
// pixels remain. Returns how many pixels it packed.
[[gnu::target("avx2")]] int packThirtyTwos(const editor::Bitmap::Pixel* in, int width,
                                           std::uint8_t* out) {
    int x = 0;
    for (; x + 35 <= width; x += 32, out += 96) {
        for (int k = 0; k < 4; ++k) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + 24 * k),
                                threeBytesOfEight(in + x + 8 * k));
        }
    }
    return x;
}

// The pixel words' blue, green and red bytes, then zeros up to the next four-byte boundary.
// Where the processor shuffles bytes, thirty-two or sixteen pixels go at once; else four pixels go
// out as three words, which is several times faster than byte by byte.
void packRow(const editor::Bitmap::Pixel* in, int width, std::uint8_t* out, std::size_t stride) {
    static const bool shuffles = __builtin_cpu_supports("ssse3");
    static const bool wide = __builtin_cpu_supports("avx2");
    std::uint8_t* const end = out + stride;
    int x = wide ? packThirtyTwos(in, width, out) : 0;
    out += 3 * static_cast<std::size_t>(x);
    if (shuffles) {
        const int more = packSixteens(in + x, width - x, out);
        x += more;
        out += 3 * static_cast<std::size_t>(more);
    }
    for (; x + 4 <= width; x += 4, out += 12) {
        const std::uint32_t words[3] = {
            (in[x] & 0xFFFFFFu) | in[x + 1] << 24,
            (in[x + 1] >> 8 & 0xFFFFu) | in[x + 2] << 16,
            (in[x + 2] >> 16 & 0xFFu) | in[x + 3] << 8,
        };
        std::memcpy(out, words, sizeof words);
    }
    for (; x < width; ++x, out += 3) {
        const editor::Bitmap::Pixel p = in[x];
        out[0] = static_cast<std::uint8_t>(p);
        out[1] = static_cast<std::uint8_t>(p >> 8);
        out[2] = static_cast<std::uint8_t>(p >> 16);
    }
    std::fill(out, end, std::uint8_t{0});
}

} // namespace

bool writeBmp(const editor::Bitmap& picture, FileSink& sink) {
    const auto h = headers(picture);
    if (!sink.write(h.data(), h.size())) {
        return false;
    }
    const std::size_t stride = strideOf(picture.width());
    for (int y = picture.height() - 1; y >= 0; --y) {
        char* out = sink.room(stride);
        if (out == nullptr) {
            return false;
        }
        packRow(picture.row(y), picture.width(), reinterpret_cast<std::uint8_t*>(out), stride);
        sink.commit(stride);
    }
    return sink.flush();
}

} // namespace imageio
