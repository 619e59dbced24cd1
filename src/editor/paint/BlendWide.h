#pragma once

#include "Blend.h"
#include "editor/raster/Bitmap.h"

namespace editor {

// Blends (as blendRow does) the longest leading run of a row that the processor's vector unit
// handles in whole steps and returns its length; 0 where there is no such unit. The caller
// blends the rest. dst and src must not overlap.
int blendRowWide(Bitmap::Pixel* dst, const Bitmap::Pixel* src, int n, BlendMode mode);
// The same for copyPremultipliedRow.
int copyPremultipliedRowWide(Bitmap::Pixel* dst, const Bitmap::Pixel* src, int n);

} // namespace editor
