#pragma once

#include "editor/raster/Bitmap.h"

namespace editor {

// One of the ten places for a picture; the fill draws from those that take part and hold one.
struct Slot {
    Bitmap picture;
    bool takesPart = false;
};

} // namespace editor
