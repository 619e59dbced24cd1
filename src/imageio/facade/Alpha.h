#pragma once

#include "editor/raster/Bitmap.h"

#include <cstddef>
#include <cstdint>

namespace imageio {

// What a load does with a picture's transparency: the texture is opaque, so a picture loaded
// as the texture is composited over white; pieces and slots keep their straight alpha.
enum class Transparency { OverWhite, Keep };

// Composites non-premultiplied 0xAARRGGBB words over white in place; the result is opaque.
void flattenOverWhite(std::uint32_t* pixels, std::size_t count);

// The decoders hand back straight alpha; this settles it as the load asked for.
void settleTransparency(editor::Bitmap& picture, Transparency transparency);

} // namespace imageio
