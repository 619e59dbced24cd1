#pragma once

#include "editor/raster/Bitmap.h"

#include <cstdint>

namespace editor {

// The cut-out's row steps for the processor's vector unit. Each handles the longest leading run
// it takes in whole steps and returns its length (0 where there is no such unit); the caller
// does the rest the plain way, with the same result.

// keyed[x] = 1 where every colour channel of in[x] lies within `tolerance` of the key's, else 0.
int markKeyWide(const Bitmap::Pixel* in, std::uint8_t* keyed, int n, Bitmap::Pixel key,
                int tolerance);

// Lowers the pixel's alpha to `alpha` where that is lower, keeping its colour.
inline void lowerAlpha(Bitmap::Pixel& pixel, Bitmap::Pixel alpha) {
    if (alpha < pixel >> 24) {
        pixel = (pixel & 0x00FFFFFFu) | alpha << 24;
    }
}

// The edge up to which squared distances fit a byte, as rowSquaresWide makes them.
inline constexpr int kMaxByteEdge = 14;

// squares[x] = d² for the distance d along the row to the nearest key pixel, (edge + 1)² where
// none lies within `edge`; `keyed` has `edge` non-key bytes before and after the row.
int rowSquaresWide(const std::uint8_t* keyed, std::uint8_t* squares, int n, int edge);

// With nearest = min over k < count of rowSquares[k][x] + rowOffsets[k], lowers each pixel's
// alpha to ramp[nearest] where that is lower. `far` is the most nearest can be, whose ramp is
// 255 and leaves the pixel, and ramp[0] is 0: runs of either cost no lookups. Squares of one
// byte (an edge up to kMaxByteEdge) or two.
int nearestRampWide(Bitmap::Pixel* out, const std::uint8_t* const* rowSquares,
                    const std::uint8_t* rowOffsets, int count, int n, std::uint8_t far,
                    const std::uint8_t* ramp);
int nearestRampWide(Bitmap::Pixel* out, const std::uint16_t* const* rowSquares,
                    const std::uint16_t* rowOffsets, int count, int n, std::uint16_t far,
                    const std::uint8_t* ramp);

} // namespace editor
