#pragma once

#include "TilePool.h"
#include "editor/raster/Bitmap.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace editor {

// One state of the texture, its size and its pixels, kept as tiles. A tile that did not change
// between two states is one block of memory shared by both.
class Snapshot {
public:
    // What the texture is known to show: the snapshot it was last taken as or restored from,
    // and whether its written-tile marks still count from that moment.
    struct Base {
        const Snapshot* shown = nullptr;
        bool marksValid = false;
    };

    // Takes the texture, sharing every tile the base holds and the texture still shows. New
    // tiles reuse the buffers only `replaced` holds, which the caller drops right after, then
    // come from the pool. `added` receives the bytes of the new buffers and the tile table.
    // On failure nothing is taken and `replaced` is as it was.
    static Snapshot take(const Bitmap& texture, Base base, Snapshot* replaced, TilePool& pool,
                         std::size_t& added);

    // Gives the texture this snapshot's size and pixels, writing only the tiles that may differ
    // from the base. Throws only while resizing, which leaves the texture as it was.
    void restore(Bitmap& texture, Base base) const;

    // Lets the tiles go, those no other snapshot shares to the pool, and returns their bytes.
    std::size_t release(TilePool& pool) noexcept;

    bool held() const { return held_; }
    Bitmap toBitmap() const;

private:
    using Tile = TilePool::Tile;

    bool sameSize(const Bitmap& texture) const {
        return held_ && width_ == texture.width() && height_ == texture.height();
    }
    void writeTile(int tile, Bitmap& texture) const;
    Tile reusable(std::size_t& from) const;
    std::size_t tableBytes() const { return tiles_.capacity() * sizeof(Tile); }

    int width_ = 0;
    int height_ = 0;
    bool held_ = false;
    std::vector<Tile> tiles_;
};

} // namespace editor
