#pragma once

#include "ResampleSpans.h"
#include "editor/raster/Bitmap.h"

#include <cstdint>

namespace editor {

// At most 16 × 16 taps per output pixel: their sum still fits a 16-bit lane.
inline constexpr int kMaxTaps = 16;

// Where the taps of one output pixel lie, in source pixels with 32 fractional bits, and how
// their sum becomes a mean.
struct TapGrid {
    int taps = 1; // per axis, up to kMaxTaps
    std::int64_t tapAcrossX = 0;
    std::int64_t tapAcrossY = 0;
    std::int64_t tapDownX = 0;
    std::int64_t tapDownY = 0;
    std::int64_t firstTapX = 0; // from an output pixel's centre
    std::int64_t firstTapY = 0;
    std::uint32_t meanFactor = 0; // 2^24 / taps², rounded
};

// The source grid of one resampling as seen from an output row; positions and steps in source
// pixels with 32 fractional bits.
struct WideSampling : TapGrid {
    const Bitmap::Pixel* pixels = nullptr;
    int width = 0; // at least 2 by 2 pixels
    int height = 0;
    std::int64_t stepX = 0; // per output pixel
    std::int64_t stepY = 0;
};

// Source positions, taps and a vector's overrun included, must stay below this in magnitude.
inline constexpr double kWideReach = 0x1p53;

// Whether the processor has the vector unit sampleRowWide needs.
bool wideSamplingAvailable();

// out[i] for the source point (x + i * stepX, y + i * stepY), i in row, eight at a time: the mean
// of taps × taps bilinear samples, tap (a, b) at first tap + a * tap across + b * tap down. A
// sample past the outer pixel centres is taken at the edge; the columns in `unclamped` promise
// every tap lies half a pixel or more inside the picture. Each channel of a sample mixes the
// two pixels of a row by the position across, then the two rows by the position down, both in
// 1/256 and rounded; the mean is the channel sum times meanFactor, rounded at bit 24.
void sampleRowWide(Bitmap::Pixel* out, const WideSampling& sampling, std::int64_t x, std::int64_t y,
                   Span row, Span unclamped);

} // namespace editor
