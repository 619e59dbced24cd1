#pragma once

#include "editor/raster/Bitmap.h"

#include "imageio/files/FileSink.h"

namespace imageio {

// Encodes a baseline JPEG: jpeg_set_defaults, quality 90 with baseline forced, three colour
// components, not progressive, streamed into `sink`. False when writing to the sink failed (the
// sink keeps why); throws errors::UserFacingError "JPEG-Fehler #n" when libjpeg fails otherwise.
bool encodeJpeg(const editor::Bitmap& picture, FileSink& sink);

} // namespace imageio
