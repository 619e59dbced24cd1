#pragma once

#include "editor/raster/Bitmap.h"

namespace editor {

// A copy with every pixel moved by (dx, dy), what leaves one edge coming back in at the
// opposite one. The picture itself stays as it is, so a caller can drop the copy on failure.
Bitmap rolled(const Bitmap& picture, Point shift);

} // namespace editor
