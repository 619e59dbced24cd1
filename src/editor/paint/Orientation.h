#pragma once

#include "editor/raster/Bitmap.h"

namespace editor {

// Builds piece from slot for orientation code 0..7: codes 0-3 copy, 4-7 transpose, then
// code mod 4 mirrors (1 left-right, 2 top-bottom, 3 both). Reuses piece's memory.
void orientPiece(Bitmap& piece, const Bitmap& slot, int code);

} // namespace editor
