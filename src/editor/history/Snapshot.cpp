/*
 * Stores a texture's pixels tile by tile over a TileGrid, then writes them back later. take keeps
 * the base's tile when the write marks show it was untouched or its bytes still match. Failing
 * that, it reuses a whole buffer that only the replaced snapshot holds, and failing that, it takes
 * one from the pool. restore writes only the tiles that may differ from the base. release hands
 * buffers to the pool and reports the bytes that no other snapshot shares.
 */
#include "Snapshot.h"

#include "editor/raster/TileGrid.h"

#include <cstring>

namespace editor {

namespace {

using Pixel = Bitmap::Pixel;

std::size_t rowBytes(const TileRect& r) {
    return std::size_t(r.w) * sizeof(Pixel);
}

bool isWhole(const TileRect& r) {
    // Tiles on the right and bottom edges can be smaller, and only full-size tiles are reused or
    // pooled.
    return r.pixels() == TilePool::kTilePixels;
}

bool showsTile(const Bitmap& texture, const TileRect& r, const Pixel* tile) {
    for (int j = 0; j < r.h; ++j) {
        // A tile keeps its rows packed r.w pixels apart, so each texture row is compared on its
        // own.
        if (std::memcmp(texture.row(r.y + j) + r.x, tile + std::size_t(j) * r.w, rowBytes(r))) {
            return false;
        }
    }
    return true;
}

void copyRows(const Bitmap& texture, const TileRect& r, Pixel* tile) {
    for (int j = 0; j < r.h; ++j) {
        std::memcpy(tile + std::size_t(j) * r.w, texture.row(r.y + j) + r.x, rowBytes(r));
    }
}

} // namespace

Snapshot Snapshot::take(const Bitmap& texture, Base base, Snapshot* replaced, TilePool& pool,
                        std::size_t& added) {
    const TileGrid grid(texture.width(), texture.height());
    // Tile t covers the same rect in both only when the sizes match, so a base of another size
    // shares nothing.
    const bool sharing = base.shown && base.shown->sameSize(texture);
    // With one entry the replaced snapshot is the base, whose tiles the new one shares.
    const bool reusing = replaced && replaced != base.shown;
    Snapshot s;
    s.tiles_.reserve(static_cast<std::size_t>(grid.count()));
    // Reused buffers still hold the replaced snapshot's pixels, and they are overwritten only
    // after the loop: a pool.take or push_back that throws then leaves replaced unchanged.
    std::vector<int> later; // tiles written into reused buffers, once nothing can fail
    later.reserve(reusing ? static_cast<std::size_t>(grid.count()) : 0);
    added = s.tableBytes();
    std::size_t reuseFrom = 0;
    for (int t = 0; t < grid.count(); ++t) {
        const TileRect r = grid.rect(t);
        const Tile* old = sharing ? &base.shown->tiles_[std::size_t(t)] : nullptr;
        const bool unchanged = old && ((base.marksValid && !texture.writtenTiles().written(t)) ||
                                       showsTile(texture, r, old->get()));
        if (unchanged) {
            s.tiles_.push_back(*old);
            continue;
        }
        // reuseFrom carries over between tiles, so the replaced snapshot's table is scanned only
        // once in all.
        Tile reused = reusing && isWhole(r) ? replaced->reusable(reuseFrom) : nullptr;
        if (reused) {
            s.tiles_.push_back(std::move(reused));
            later.push_back(t);
            continue;
        }
        s.tiles_.push_back(pool.take(r.pixels()));
        copyRows(texture, r, s.tiles_.back().get());
        // Shared and reused tiles add nothing here, because their bytes are already counted in the
        // ring's total.
        added += r.pixels() * sizeof(Pixel);
    }
    for (const int t : later) {
        copyRows(texture, grid.rect(t), s.tiles_[std::size_t(t)].get());
    }
    s.width_ = texture.width();
    s.height_ = texture.height();
    s.held_ = true;
    return s;
}

// A whole tile no other snapshot holds, from `from` on.
Snapshot::Tile Snapshot::reusable(std::size_t& from) const {
    const TileGrid grid(width_, height_);
    for (; from < tiles_.size(); ++from) {
        const Tile& tile = tiles_[from];
        // A use count of one means only this snapshot holds the buffer, so the caller's drop of it
        // cannot free a buffer that the new snapshot still uses.
        if (tile.use_count() == 1 && isWhole(grid.rect(int(from)))) {
            return tiles_[from++];
        }
    }
    return nullptr;
}

void Snapshot::restore(Bitmap& texture, Base base) const {
    const bool partial =
        base.shown && base.marksValid && base.shown->sameSize(texture) && sameSize(texture);
    texture.setSize(width_, height_);
    for (int t = 0; t < int(tiles_.size()); ++t) {
        const auto k = static_cast<std::size_t>(t);
        // A tile that shares the base's buffer and is unmarked already shows these pixels, so it
        // is skipped.
        if (!partial || texture.writtenTiles().written(t) || base.shown->tiles_[k] != tiles_[k]) {
            writeTile(t, texture);
        }
    }
}

void Snapshot::writeTile(int tile, Bitmap& texture) const {
    const TileRect r = TileGrid(width_, height_).rect(tile);
    const Pixel* in = tiles_[static_cast<std::size_t>(tile)].get();
    for (int j = 0; j < r.h; ++j) {
        std::memcpy(texture.span(r.x, r.y + j, r.w), in + std::size_t(j) * r.w, rowBytes(r));
    }
}

std::size_t Snapshot::release(TilePool& pool) noexcept {
    std::size_t freed = tableBytes();
    const TileGrid grid(width_, height_);
    for (int t = 0; t < int(tiles_.size()); ++t) {
        Tile& tile = tiles_[static_cast<std::size_t>(t)];
        const std::size_t pixels = grid.rect(t).pixels();
        // A buffer that another snapshot still holds stays allocated, so its bytes do not count as
        // freed.
        if (tile.use_count() == 1) {
            freed += pixels * sizeof(Pixel);
        }
        pool.give(std::move(tile), pixels);
    }
    *this = Snapshot();
    return freed;
}

Bitmap Snapshot::toBitmap() const {
    Bitmap bitmap(width_, height_);
    for (int t = 0; t < int(tiles_.size()); ++t) {
        writeTile(t, bitmap);
    }
    return bitmap;
}

} // namespace editor
