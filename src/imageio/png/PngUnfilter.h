#pragma once

#include <cstddef>
#include <cstdint>

namespace imageio {

// Undoes a PNG scanline's filter in place: `row` holds `length` bytes after the filter byte,
// `prior` the row above, already unfiltered (zeros above the first row). False for a filter
// type beyond the five PNG defines.
bool unfilterRow(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* prior,
                 std::size_t length, int bytesPerPixel);

} // namespace imageio
