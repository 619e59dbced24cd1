#pragma once

#include "editor/Bitmap.h"

#include <QByteArray>

namespace imageio {

// Encodes a baseline JPEG: jpeg_set_defaults, quality 90 with baseline forced, three colour
// components, not progressive. Throws errors::UserFacingError "JPEG-Fehler #n" when libjpeg fails.
QByteArray encodeJpeg(const editor::Bitmap& picture);

} // namespace imageio
