#include "TilePool.h"

#include <new>

namespace editor {

namespace {

// Tiles start on a cache line, so each row of a whole tile covers whole lines: copies of
// misaligned rows store across line boundaries and run markedly slower.
constexpr std::align_val_t kTileAlignment{64};

struct FreeAligned {
    void operator()(Bitmap::Pixel* p) const noexcept { ::operator delete[](p, kTileAlignment); }
};

TilePool::Tile allocate(std::size_t pixels) {
    auto* p = static_cast<Bitmap::Pixel*>(
        ::operator new[](pixels * sizeof(Bitmap::Pixel), kTileAlignment));
    return TilePool::Tile(p, FreeAligned{}); // frees p itself if its count cannot be made
}

} // namespace

void TilePool::reserve(std::size_t tiles) {
    free_.reserve(tiles);
}

TilePool::Tile TilePool::take(std::size_t pixels) {
    if (pixels != kTilePixels || free_.empty()) {
        return allocate(pixels);
    }
    Tile tile = std::move(free_.back());
    free_.pop_back();
    return tile;
}

void TilePool::give(Tile&& tile, std::size_t pixels) noexcept {
    if (pixels == kTilePixels && tile.use_count() == 1 && free_.size() < free_.capacity()) {
        free_.push_back(std::move(tile));
    }
    tile.reset();
}

void TilePool::keep(std::size_t tiles) noexcept {
    if (free_.size() > tiles) {
        free_.erase(free_.begin() + std::ptrdiff_t(tiles), free_.end());
    }
}

} // namespace editor
