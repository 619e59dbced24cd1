#pragma once

#include "editor/raster/Bitmap.h"

#include <QIODevice>

namespace imageio {

// Decodes a PNG of any colour type and depth, interlaced or not; 16-bit samples are scaled to
// 8 bits and transparency (alpha or tRNS) comes out as straight alpha. The common 8-bit kinds
// from a device that can seek take the fast way, with the same pixels. Throws
// errors::UserFacingError for a damaged or truncated file and for a size beyond the limit.
editor::Bitmap decodePng(QIODevice& device);

} // namespace imageio
