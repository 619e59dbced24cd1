#pragma once

#include "Bitmap.h"

#include <cstdint>

namespace editor {

// Bilinear samples of an opaque picture along a row of output pixels, eight at a time where the
// processor's vector unit allows: out[i] for the source point (x + i * stepX, y + i * stepY),
// in 32 fractional bits, every one of which lies half a pixel or more inside the picture. Each
// channel mixes the two pixels of a row by the position across, then the two rows by the
// position down, both in 1/256 and rounded. Returns how many pixels it made, a multiple of
// eight (0 where there is no such unit); the caller makes the rest the same way.
int sampleRowWide(Bitmap::Pixel* out, const Bitmap::Pixel* src, int width, std::int64_t x,
                  std::int64_t y, std::int64_t stepX, std::int64_t stepY, int n);

} // namespace editor
