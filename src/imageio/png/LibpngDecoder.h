#pragma once

#include "editor/raster/Bitmap.h"

#include <QIODevice>

namespace imageio {

// libpng's decode of any PNG: every colour type and depth, interlaced or not; 16-bit samples
// are scaled to 8 bits and transparency (alpha or tRNS) comes out as straight alpha. Throws
// errors::UserFacingError for a damaged or truncated file and for a size beyond the limit.
editor::Bitmap decodePngWithLibpng(QIODevice& device);

} // namespace imageio
