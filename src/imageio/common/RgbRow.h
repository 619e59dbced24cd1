#pragma once

#include "editor/raster/Bitmap.h"

#include <cstdint>

namespace imageio {

// Widens a row of 8-bit R, G, B samples into opaque 0xFFRRGGBB pixels.
void widenRgbRow(const std::uint8_t* rgb, editor::Bitmap::Pixel* out, int width);

} // namespace imageio
