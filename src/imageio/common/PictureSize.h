#pragma once

#include <cstdint>

namespace imageio {

// Refuses a declared picture size beyond the editor's limit, before any pixel memory is taken.
void requirePictureSize(std::int64_t width, std::int64_t height);

} // namespace imageio
