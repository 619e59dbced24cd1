#pragma once

#include "Alpha.h"
#include "editor/raster/Bitmap.h"

#include <QString>
#include <QStringList>

namespace imageio {

// Loads a picture file, the decoder picked by the extension (the text after the last dot,
// without regard to case): jpg/jpeg, png, bmp, gif, ico, tif/tiff, and webp where Qt's
// image-format plug-ins read it. The picture is decoded
// completely before it is returned, so a caller replaces nothing when this throws
// errors::UserFacingError: an unknown or vector extension, a file that cannot be opened, or the
// decoder's message for damaged data or a size beyond the limit. Transparency is composited over
// white unless the caller keeps it.
editor::Bitmap loadPicture(const QString& path,
                           Transparency transparency = Transparency::OverWhite);

// The extensions loadPicture() reads here, lower case, without the dot.
QStringList loadableExtensions();

} // namespace imageio
