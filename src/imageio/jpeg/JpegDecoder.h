#pragma once

#include "editor/raster/Bitmap.h"

#include <QIODevice>

namespace imageio {

// Decodes a JPEG at full size with libjpeg's default settings; greyscale and CMYK/YCCK come out
// as RGB. The library's warnings are ignored, so damaged image data loads with grey fill. Throws
// errors::UserFacingError: "JPEG-Fehler #n" (libjpeg's message number), a size beyond the limit, or
// a progressive picture with more scans than any real encoder writes.
editor::Bitmap decodeJpeg(QIODevice& device);

} // namespace imageio
