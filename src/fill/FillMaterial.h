#pragma once

#include "FillJob.h"

#include "editor/Bitmap.h"

#include <vector>

namespace fill {

// The pictures a job starts from, loaded once and shared by every variant.
struct FillMaterial {
    editor::Bitmap texture;
    std::vector<editor::Bitmap> pieces;
};

// Loads the texture and the slot pictures through the editor's readers and limits, or makes
// a new texture of the job's size in the base colour. Throws errors::UserFacingError or
// FillError with the German message.
FillMaterial loadMaterial(const FillJob& job);

} // namespace fill
