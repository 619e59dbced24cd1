#pragma once

#include "editor/raster/Bitmap.h"

#include <QImage>

namespace imageio {

// Wraps the bitmap's pixels without copying (Format_RGB32, bytesPerLine = width * 4). The image
// reads the bitmap's buffer: it is valid only while the bitmap lives and keeps its size; copy()
// it to keep it longer. An empty bitmap gives a null image.
QImage toQImage(const editor::Bitmap& picture);
// The same with the pixels' straight alpha (Format_ARGB32), for showing a piece as it lands.
QImage toQImageWithAlpha(const editor::Bitmap& picture);

// A bitmap of the image's size; transparency comes out as straight alpha. Throws
// errors::UserFacingError for a null image or one beyond the size limit, std::bad_alloc when the
// conversion finds no memory.
editor::Bitmap fromQImage(const QImage& image);

} // namespace imageio
