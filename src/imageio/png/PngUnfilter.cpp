/*
 * Reverses the PNG scanline filters in place, one row per call. unfilterRow refuses filter types
 * above Paeth and leaves None rows as they are. Any other row is first offered to unfilterWide,
 * which, built with SSE2, takes Up for any pixel size and takes Sub, Average and Paeth for 3- and
 * 4-byte pixels. Whatever it declines goes byte by byte through unfilterBytes. Every path reads
 * `prior` as the finished row above and writes only `row`.
 */
#include "PngUnfilter.h"

#include <cstdlib>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace imageio {

namespace {

enum Filter : std::uint8_t { None = 0, Sub = 1, Up = 2, Average = 3, Paeth = 4 };

// a is left, b above and c above-left; pa, pb and pc are the distances of a+b-c to a, b and c, and
// ties go to a, then b. Example: a=10, b=20, c=15 give pa=5, pb=5, pc=0, so 15.
std::uint8_t paethPredictor(int a, int b, int c) {
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc) {
        return std::uint8_t(a);
    }
    return std::uint8_t(pb <= pc ? b : c);
}

// Byte by byte, for any pixel size; `from` is where the left neighbour exists.
void unfilterBytes(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* prior,
                   std::size_t from, std::size_t length, int bytesPerPixel) {
    const auto step = std::size_t(bytesPerPixel);
    for (std::size_t i = from; i < length; ++i) {
        // Bytes of the first pixel have no left or above-left neighbour and take 0; with 3-byte
        // pixels that holds up to i=2.
        const int a = i >= step ? row[i - step] : 0;
        const int c = i >= step ? prior[i - step] : 0;
        const int b = prior[i];
        switch (filter) {
        case Sub:
            row[i] = std::uint8_t(row[i] + a);
            break;
        case Up:
            row[i] = std::uint8_t(row[i] + b);
            break;
        case Average:
            // Summed in int, so a+b of up to 510 is halved before any wrap to a byte.
            row[i] = std::uint8_t(row[i] + ((a + b) >> 1));
            break;
        // Paeth; None never gets here, and types above Paeth are refused earlier.
        default:
            row[i] = std::uint8_t(row[i] + paethPredictor(a, b, c));
            break;
        }
    }
}

#if defined(__SSE2__)

// Sub, Average and Paeth depend on the pixel just decoded, so these go a pixel a step, all of
// its samples at once.
template <int Size> __m128i loadPixel(const std::uint8_t* bytes) {
    // Size bytes fill the low lanes and the rest stay zero; storePixel writes back only those Size
    // bytes.
    std::uint32_t word = 0;
    std::memcpy(&word, bytes, Size);
    return _mm_cvtsi32_si128(int(word));
}

template <int Size> void storePixel(std::uint8_t* bytes, __m128i pixel) {
    const auto word = std::uint32_t(_mm_cvtsi128_si32(pixel));
    std::memcpy(bytes, &word, Size);
}

template <int Size> void unfilterSub(std::uint8_t* row, std::size_t length) {
    // Each decoded pixel is the filtered one plus the previous decoded one, wrapping per byte;
    // starting at zero gives the first pixel its 0 left neighbour.
    __m128i left = _mm_setzero_si128();
    for (std::size_t i = 0; i < length; i += Size) {
        left = _mm_add_epi8(left, loadPixel<Size>(row + i));
        storePixel<Size>(row + i, left);
    }
}

template <int Size>
void unfilterAverage(std::uint8_t* row, const std::uint8_t* prior, std::size_t length) {
    // Example: left 3, above 6 give a rounded average of 5, the odd sum sets bit 1 of 3^6, and
    // 5-1=4 is floor(9/2), as PNG wants.
    const __m128i ones = _mm_set1_epi8(1);
    __m128i left = _mm_setzero_si128();
    for (std::size_t i = 0; i < length; i += Size) {
        const __m128i above = loadPixel<Size>(prior + i);
        // The rounded-up mean, less the half that rounded it up.
        const __m128i mean = _mm_sub_epi8(_mm_avg_epu8(left, above),
                                          _mm_and_si128(_mm_xor_si128(left, above), ones));
        left = _mm_add_epi8(loadPixel<Size>(row + i), mean);
        storePixel<Size>(row + i, left);
    }
}

__m128i absolute(__m128i v) {
    return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v));
}

__m128i choose(__m128i mask, __m128i yes, __m128i no) {
    return _mm_or_si128(_mm_and_si128(mask, yes), _mm_andnot_si128(mask, no));
}

// Samples widened to 16 bits, so the predictor's distances fit.
template <int Size>
void unfilterPaeth(std::uint8_t* row, const std::uint8_t* prior, std::size_t length) {
    const __m128i zero = _mm_setzero_si128();
    __m128i left = zero;
    __m128i aboveLeft = zero;
    for (std::size_t i = 0; i < length; i += Size) {
        const __m128i above = _mm_unpacklo_epi8(loadPixel<Size>(prior + i), zero);
        const __m128i filtered = _mm_unpacklo_epi8(loadPixel<Size>(row + i), zero);
        // pa = |b-c|, pb = |a-c| and pc = |a+b-2c|, as in paethPredictor.
        const __m128i toAbove = _mm_sub_epi16(above, aboveLeft);
        const __m128i toLeft = _mm_sub_epi16(left, aboveLeft);
        const __m128i pa = absolute(toAbove);
        const __m128i pb = absolute(toLeft);
        const __m128i pc = absolute(_mm_add_epi16(toAbove, toLeft));
        const __m128i smallest = _mm_min_epi16(pc, _mm_min_epi16(pa, pb));
        // Left where pa is smallest, else above where pb is, else above-left, which is the scalar
        // tie order.
        const __m128i nearest = choose(_mm_cmpeq_epi16(smallest, pa), left,
                                       choose(_mm_cmpeq_epi16(smallest, pb), above, aboveLeft));
        // The sum can reach 510; masking to 8 bits is the byte wrap and keeps packus from
        // saturating.
        left = _mm_and_si128(_mm_add_epi16(filtered, nearest), _mm_set1_epi16(0xFF));
        storePixel<Size>(row + i, _mm_packus_epi16(left, left));
        aboveLeft = above;
    }
}

void unfilterUp(std::uint8_t* row, const std::uint8_t* prior, std::size_t length) {
    std::size_t i = 0;
    // Up needs no left neighbour, so sixteen bytes go at once; a 40-byte row leaves bytes 32 to 39
    // for unfilterBytes.
    for (; i + 16 <= length; i += 16) {
        const __m128i sum =
            _mm_add_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(prior + i)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), sum);
    }
    unfilterBytes(Up, row, prior, i, length, 1);
}

template <int Size>
void unfilterPixels(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* prior,
                    std::size_t length) {
    switch (filter) {
    case Sub:
        unfilterSub<Size>(row, length);
        break;
    case Average:
        unfilterAverage<Size>(row, prior, length);
        break;
    default:
        unfilterPaeth<Size>(row, prior, length);
        break;
    }
}

// True when the row was done here.
bool unfilterWide(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* prior,
                  std::size_t length, int bytesPerPixel) {
    // Up comes first, since it works for any pixel size.
    if (filter == Up) {
        unfilterUp(row, prior, length);
        return true;
    }
    if (bytesPerPixel == 3) {
        unfilterPixels<3>(filter, row, prior, length);
        return true;
    }
    if (bytesPerPixel == 4) {
        unfilterPixels<4>(filter, row, prior, length);
        return true;
    }
    return false;
}

#else

// Without SSE2 every filtered row goes through unfilterBytes.
bool unfilterWide(std::uint8_t, std::uint8_t*, const std::uint8_t*, std::size_t, int) {
    return false;
}

#endif

} // namespace

bool unfilterRow(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* prior,
                 std::size_t length, int bytesPerPixel) {
    if (filter > Paeth) {
        return false;
    }
    // A None row is already raw.
    if (filter != None && !unfilterWide(filter, row, prior, length, bytesPerPixel)) {
        unfilterBytes(filter, row, prior, 0, length, bytesPerPixel);
    }
    return true;
}

} // namespace imageio
