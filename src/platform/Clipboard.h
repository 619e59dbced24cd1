#pragma once

#include "editor/raster/Bitmap.h"
#include "imageio/facade/Alpha.h"

class QMimeData;

namespace imageio {

// Puts a copy of the picture on the system clipboard, replacing whatever it held.
void copyToClipboard(const editor::Bitmap& picture);

// The clipboard's picture as a bitmap, transparency composited over white unless the caller
// keeps it. PNG and BMP data go
// through the file decoders, so the same size limit and checks hold as for a file. Throws
// errors::UserFacingError "Format der Zwischenablage wird nicht unterstützt" when it holds none, or
// the decoder's message.
editor::Bitmap pictureFromClipboard(Transparency transparency = Transparency::OverWhite);

// The same for picture data from elsewhere, such as a drop.
editor::Bitmap pictureFromMimeData(const QMimeData& data,
                                   Transparency transparency = Transparency::OverWhite);

} // namespace imageio
