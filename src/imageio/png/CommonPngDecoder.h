#pragma once

#include "editor/raster/Bitmap.h"

#include <QIODevice>

#include <optional>

namespace imageio {

// The fast decode of the common PNG: 8 bits a sample, not interlaced, no tRNS, every colour
// type. The pixels are those libpng gives. Empty, with the device read some way, for any other
// file and for any fault, which libpng is left to judge; its size limit, checked from the
// header, is kept before any memory is taken.
std::optional<editor::Bitmap> decodeCommonPng(QIODevice& device);

} // namespace imageio
