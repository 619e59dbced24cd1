#pragma once

#include "PngChunks.h"

#include <cstdint>

namespace imageio {

// Turns a row of unfiltered 8-bit samples into the bitmap's pixel words, as libpng's expansion
// to RGB or straight-alpha BGRA gives them.
void convertPngRow(const PngImageData& image, const std::uint8_t* samples,
                   editor::Bitmap::Pixel* out);

} // namespace imageio
