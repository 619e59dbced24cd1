#pragma once

#include "FillJob.h"

#include "editor/session/TextureSession.h"
#include "imageio/facade/PictureLoader.h"

namespace fill {

// The texture model a job starts from: its pictures loaded through the editor's readers and
// limits into the texture and the slots (each taking part), or a new texture of the job's size
// in the base colour, with the job's settings and step limit. Throws errors::UserFacingError or
// FillError with the German message.
editor::TextureSession openJob(const FillJob& job);

// The picture at `path`, or FillError when it holds none.
editor::Bitmap loadNonEmpty(const QString& path, imageio::Transparency transparency);

} // namespace fill
