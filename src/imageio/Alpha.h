#pragma once

#include <cstddef>
#include <cstdint>

namespace imageio {

// Composites non-premultiplied 0xAARRGGBB words over white in place; the result is opaque.
void flattenOverWhite(std::uint32_t* pixels, std::size_t count);

} // namespace imageio
