#pragma once

#include "editor/raster/Bitmap.h"
#include "editor/raster/TileGrid.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace editor {

// Buffers of whole tiles the history let go, kept for its next push: a push after a change
// of the whole texture then copies into memory already in use instead of faulting in fresh
// pages. The history bounds how many it keeps; the rest go back to the allocator.
class TilePool {
public:
    using Tile = std::shared_ptr<Bitmap::Pixel[]>;

    // Makes room for `tiles` kept buffers. May throw, so the history calls it before it changes
    // anything; giving a tile back then never allocates.
    void reserve(std::size_t tiles);
    // A buffer of `pixels` pixels, a kept one where it has a whole tile's size.
    Tile take(std::size_t pixels);
    // Keeps a whole tile no one else holds while there is room; otherwise frees it.
    void give(Tile&& tile, std::size_t pixels) noexcept;
    // Frees the kept buffers beyond the first `tiles`.
    void keep(std::size_t tiles) noexcept;
    std::size_t bytes() const { return free_.size() * kTileBytes; }

    static constexpr std::size_t kTilePixels = std::size_t(kTileSide) * kTileSide;
    static constexpr std::size_t kTileBytes = kTilePixels * sizeof(Bitmap::Pixel);

private:
    std::vector<Tile> free_;
};

} // namespace editor
