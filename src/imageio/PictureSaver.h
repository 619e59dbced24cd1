#pragma once

#include "editor/Bitmap.h"

#include <QString>

namespace imageio {

// Writes the picture by the extension, without regard to case: .bmp a 24-bit Windows bitmap,
// .jpg/.jpeg a baseline JPEG at quality 90, .png a PNG. The file is written beside the target
// and replaces it only when complete, so a failure leaves an existing file as it was and no
// temporary behind; only a writable file in a folder the user may not write is written in place.
// Throws errors::UserFacingError for any other extension (writing nothing), an empty
// picture, an encoder failure, or a file that cannot be created (with the system's reason).
void savePicture(const editor::Bitmap& picture, const QString& path);

// Throws the errors::UserFacingError savePicture gives for an extension it cannot write, and
// nothing else: checked before the user is asked anything about the file.
void checkSaveExtension(const QString& path);

} // namespace imageio
