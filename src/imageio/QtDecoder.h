#pragma once

#include "editor/Bitmap.h"

#include <QIODevice>

namespace imageio {

// The picture kinds read through Qt's image readers.
enum class QtPictureKind { Bmp, Gif, Ico, Tiff };

// Decodes one picture of the given kind (the first frame or icon) with the format forced, so a
// file of another kind fails. The declared size is checked before the pixels are read, and
// transparency is composited over white. Throws PlatformError with the kind's message, such as
// "Bitmap ist ungültig", or for a size beyond the limit.
editor::Bitmap decodeWithQt(QIODevice& device, QtPictureKind kind);

} // namespace imageio
