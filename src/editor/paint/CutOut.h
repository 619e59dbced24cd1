#pragma once

#include "editor/raster/Bitmap.h"
#include "editor/raster/Color.h"

namespace editor {

inline constexpr int kMaxKeyTolerance = 255;
inline constexpr int kMaxSoftEdge = 64;

// Turns the plain background of a picture without alpha into transparency.
struct CutOut {
    bool on = false;
    Color key = white;
    int tolerance = 0; // the largest channel difference still taken for the key colour
    int softEdge = 0;  // pixels of the ramp from the background into the picture
};

// While on: pixels whose every channel lies within the tolerance of the key colour become
// transparent, and every other pixel at a distance d < softEdge + 1 from the nearest of them
// (centre to centre) gets alpha 255 * d / (softEdge + 1), rounded, so the edge fades in without
// showing the key colour. Pixels beyond the picture's border count as picture. A pixel keeps its
// own alpha where that is lower. Throws std::invalid_argument for a tolerance outside
// 0..kMaxKeyTolerance or a soft edge outside 0..kMaxSoftEdge.
void cutOut(Bitmap& picture, const CutOut& settings);

} // namespace editor
