#pragma once

#include "editor/Bitmap.h"

#include <QByteArray>

namespace imageio {

// The picture kinds written through Qt's image writers; both keep every pixel exactly.
enum class QtFileKind { Bmp, Png };

// Encodes a standard 24-bit BMP or an 8-bit RGB PNG. Throws errors::UserFacingError when Qt's
// writer fails.
QByteArray encodeWithQt(const editor::Bitmap& picture, QtFileKind kind);

} // namespace imageio
