#pragma once

#include <cstdint>

namespace editor {

// The largest picture the editor takes: typed sizes and declared file sizes above it are
// refused before any pixel memory is committed. The ring may hold 100 copies of a texture.
inline constexpr std::int64_t kMaxSide = 16384;
inline constexpr std::int64_t kMaxPixels = std::int64_t{64} * 1024 * 1024;

constexpr bool sizeWithinLimit(std::int64_t width, std::int64_t height) {
    return width >= 0 && height >= 0 && width <= kMaxSide && height <= kMaxSide &&
           width * height <= kMaxPixels;
}

} // namespace editor
