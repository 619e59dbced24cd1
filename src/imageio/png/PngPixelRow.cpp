/*
 * Turns one unfiltered 8-bit scanline into the bitmap's pixel words by colour type. RGB uses the
 * shared widening routine and RGBA has red and blue swapped. Grey fills all three channels, and
 * palette indices are looked up in the words taken from PLTE.
 */
#include "PngPixelRow.h"

#include "imageio/common/RgbRow.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace imageio {

namespace {

static_assert(std::endian::native == std::endian::little,
              "RGBA bytes are read as 0xAABBGGRR words only on little-endian hosts");

constexpr editor::Bitmap::Pixel kOpaque = 0xFF000000u;

editor::Bitmap::Pixel grey(std::uint8_t level) {
    // Multiplying by 0x010101 copies the level into each of the three low bytes: 0x80 gives
    // 0x808080.
    return std::uint32_t{level} * 0x010101u;
}

// R, G, B, A bytes are the word 0xAABBGGRR; red and blue trade places.
editor::Bitmap::Pixel swapRedBlue(std::uint32_t word) {
    const std::uint32_t redBlue = word & 0x00FF00FFu;
    // For 0xAABBGGRR, redBlue is 0x00BB00RR. Shifted right it gives 0x000000BB and shifted left
    // 0x00RR0000, which together with the kept alpha and green make 0xAARRGGBB.
    return (word & 0xFF00FF00u) | redBlue >> 16 | redBlue << 16;
}

int swapRedBlueWide(const std::uint8_t* rgba, editor::Bitmap::Pixel* out, int width) {
    int x = 0;
#if defined(__SSE2__)
    const __m128i redBlue = _mm_set1_epi32(0x00FF00FF);
    for (; x + 4 <= width; x += 4) {
        const __m128i words = _mm_loadu_si128(reinterpret_cast<const __m128i*>(rgba + 4 * x));
        const __m128i ends = _mm_and_si128(words, redBlue);
        const __m128i swapped =
            _mm_or_si128(_mm_andnot_si128(redBlue, words),
                         _mm_or_si128(_mm_srli_epi32(ends, 16), _mm_slli_epi32(ends, 16)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), swapped);
    }
#endif
    // Returns the count of pixels already written: a multiple of four, or zero without SSE2.
    // convertRgba carries on from there, so a width of 10 leaves pixels 8 and 9 to the scalar
    // loop.
    return x;
}

void convertRgba(const std::uint8_t* rgba, editor::Bitmap::Pixel* out, int width) {
    for (int x = swapRedBlueWide(rgba, out, width); x < width; ++x) {
        std::uint32_t word;
        std::memcpy(&word, rgba + 4 * x, 4);
        out[x] = swapRedBlue(word);
    }
}

} // namespace

void convertPngRow(const PngImageData& image, const std::uint8_t* samples,
                   editor::Bitmap::Pixel* out) {
    const int width = image.width;
    switch (image.color) {
    case PngColor::Rgb:
        widenRgbRow(samples, out, width);
        break;
    case PngColor::Rgba:
        convertRgba(samples, out, width);
        break;
    case PngColor::Grey:
        for (int x = 0; x < width; ++x) {
            out[x] = kOpaque | grey(samples[x]);
        }
        break;
    case PngColor::GreyAlpha:
        for (int x = 0; x < width; ++x) {
            out[x] = std::uint32_t{samples[2 * x + 1]} << 24 | grey(samples[2 * x]);
        }
        break;
    case PngColor::Palette:
        for (int x = 0; x < width; ++x) {
            // An index beyond the PLTE's entries reads the opaque black that the palette was
            // filled with.
            out[x] = image.palette[samples[x]];
        }
        break;
    }
}

} // namespace imageio
