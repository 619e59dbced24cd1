#pragma once

#include "Bitmap.h"

namespace editor {

// Moves every pixel by (dx, dy), what leaves one edge coming back in at the opposite one.
void roll(Bitmap& picture, int dx, int dy);

} // namespace editor
