#pragma once

#include "imageio/files/SaveBatch.h"

#include "editor/raster/Bitmap.h"

#include <QString>

namespace imageio {

// Writes the picture by the extension, without regard to case: .bmp a 24-bit Windows bitmap,
// .jpg/.jpeg a baseline JPEG at quality 90, .png a PNG, whole or not at all (SaveTarget: an
// existing target that is not a regular file is refused and left alone).
// Throws errors::UserFacingError for any other extension (writing nothing), an empty
// picture, an encoder failure, or a file that cannot be created (with the system's reason).
void savePicture(const editor::Bitmap& picture, const QString& path);

// The same save as one file of `batch`: the picture replaces `path` only when the batch commits.
void savePictureInto(const editor::Bitmap& picture, const QString& path, SaveBatch& batch);

// Throws the errors::UserFacingError savePicture gives for an extension it cannot write, and
// nothing else: checked before the user is asked anything about the file.
void checkSaveExtension(const QString& path);

} // namespace imageio
