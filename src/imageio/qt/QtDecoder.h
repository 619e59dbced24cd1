#pragma once

#include "editor/raster/Bitmap.h"

#include <QIODevice>

namespace imageio {

// The picture kinds read through Qt's image readers.
enum class QtPictureKind { Bmp, Gif, Ico, Tiff, Webp };

// Decodes one picture of the given kind (the first frame or icon) with the format forced, so a
// file of another kind fails. The declared size is checked before the pixels are read, and
// transparency comes out as straight alpha. No pixel is left as memory held it: a bitmap whose data
// ends before its rows is refused. Throws errors::UserFacingError with the kind's message, such as
// "Bitmap ist ungültig", or for a size beyond the limit.
editor::Bitmap decodeWithQt(QIODevice& device, QtPictureKind kind);

// Raises Qt's process-wide ceiling for one decoded image to the editor's own size limit, so that
// a picture Qt decodes anywhere (also inside the clipboard) is refused only beyond that limit.
void allowPicturesUpToTheSizeLimit();

} // namespace imageio
