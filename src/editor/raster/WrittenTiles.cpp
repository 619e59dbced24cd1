#include "WrittenTiles.h"

#include "TileGrid.h"

#include <algorithm>
#include <atomic>

namespace editor {

namespace {

std::atomic<std::uint64_t> lastToken{0};

} // namespace

WrittenTiles::WrittenTiles(int width, int height)
    : flags_(static_cast<std::size_t>(TileGrid(width, height).count()), 1),
      across_(TileGrid(width, height).across()) {}

void WrittenTiles::mark(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) {
        return;
    }
    const int first = x / kTileSide;
    const int last = (x + w - 1) / kTileSide;
    for (int ty = y / kTileSide; ty <= (y + h - 1) / kTileSide; ++ty) {
        const auto row = flags_.begin() + std::ptrdiff_t(ty) * across_;
        std::fill(row + first, row + last + 1, std::uint8_t{1});
    }
}

void WrittenTiles::markAll() {
    std::fill(flags_.begin(), flags_.end(), std::uint8_t{1});
}

std::uint64_t WrittenTiles::forget() {
    std::fill(flags_.begin(), flags_.end(), std::uint8_t{0});
    token_ = ++lastToken;
    return token_;
}

} // namespace editor
