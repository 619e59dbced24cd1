#pragma once

#include "editor/raster/Bitmap.h"
#include "imageio/files/FileSink.h"

namespace imageio {

// Writes a standard 24-bit Windows bitmap (bottom-up rows, 100 dpi) row by row into the sink.
// False when the sink failed; the file then holds the system's reason.
bool writeBmp(const editor::Bitmap& picture, FileSink& sink);

} // namespace imageio
