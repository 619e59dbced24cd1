#pragma once

#include "editor/raster/Bitmap.h"

namespace editor {

// One stamp's change of colour in HSV terms.
struct ColorShift {
    double hue = 0;        // degrees added to the hue
    double saturation = 0; // percent by which the saturation grows (negative: shrinks)
    double value = 0;      // percent by which the value (brightness) grows
};

// Shifts every pixel's hue and scales its saturation and value, each kept within its range, so
// a clipped channel never turns the hue. Greys have no hue and keep saturation 0; alpha stays.
void shiftColors(Bitmap& piece, const ColorShift& shift);

} // namespace editor
