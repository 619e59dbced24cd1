#pragma once

#include <cstddef>
#include <cstdint>

namespace imageio {

// Inflates a PNG's zlib stream in one call into exactly `size` bytes at `out`. False when the
// stream is damaged or inflates to more or fewer bytes, and when zlib, which libpng decodes
// with, would refuse it: a window the header declares smaller than the data needs.
bool inflateWhole(const std::uint8_t* stream, std::size_t streamSize, std::uint8_t* out,
                  std::size_t size);

} // namespace imageio
