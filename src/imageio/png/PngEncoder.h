#pragma once

#include "editor/raster/Bitmap.h"
#include "imageio/files/FileSink.h"

namespace imageio {

// Writes an 8-bit RGB PNG row by row into the sink, compressed for speed: zlib level 2 and the
// Up filter on every row make files a few percent larger than libpng's defaults in a fraction
// of the time. False when the sink failed (the file then holds the system's reason); throws
// errors::UserFacingError when libpng itself fails.
bool writePng(const editor::Bitmap& picture, FileSink& sink);

} // namespace imageio
