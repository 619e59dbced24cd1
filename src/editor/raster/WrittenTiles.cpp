/*
 * Keeps one byte per tile of a bitmap, set when that tile's pixels are written. A new instance
 * starts with every byte set, mark and markAll set more, and forget clears them all and hands out
 * a token from a counter that every instance shares.
 */
#include "WrittenTiles.h"

#include "TileGrid.h"

#include <algorithm>
#include <atomic>

namespace editor {

namespace {

// forget pre-increments this counter, so its first token is 1 and 0 stays free for a bitmap that
// has no token yet.
std::atomic<std::uint64_t> lastToken{0};

} // namespace

WrittenTiles::WrittenTiles(int width, int height)
    : flags_(static_cast<std::size_t>(TileGrid(width, height).count()), 1),
      across_(TileGrid(width, height).across()) {}

void WrittenTiles::mark(Point origin, Size size) {
    if (size.width <= 0 || size.height <= 0) {
        return;
    }
    const int first = origin.x / kTileSide;
    // The column is inclusive, so a rectangle ending exactly on a tile boundary does not mark the
    // next tile.
    const int last = (origin.x + size.width - 1) / kTileSide;
    const int bottom = (origin.y + size.height - 1) / kTileSide;
    for (int ty = origin.y / kTileSide; ty <= bottom; ++ty) {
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
