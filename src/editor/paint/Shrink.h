#pragma once

#include "editor/raster/Bitmap.h"

namespace editor {

// The picture shrunk by `block` (a power of two) in both directions, each pixel the rounded
// mean of the block x block area it stands for; the last row and column average what part of a
// block there is. Sets `shrunk` to its size and refreshes only the pixels standing for `area`.
void shrinkArea(Bitmap& shrunk, const Bitmap& picture, int block, Rect area);
// The whole picture.
void shrink(Bitmap& shrunk, const Bitmap& picture, int block);

} // namespace editor
