#pragma once

#include "editor/raster/Bitmap.h"

namespace editor {

// Fills view (resized to viewWidth × viewHeight) with side-by-side copies of texture from
// (0, 0), cut at the right and bottom edges. A texture with a zero side leaves the view white.
void tileParquet(Bitmap& view, const Bitmap& texture, Size viewSize);

} // namespace editor
