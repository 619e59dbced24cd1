#pragma once

#include <cstddef>

namespace editor {

// The undo history keeps the texture in square tiles laid from the top-left corner; the tiles
// on the right and bottom edges are cut to the bitmap.
inline constexpr int kTileSide = 128;

struct TileRect {
    int x;
    int y;
    int w;
    int h;
    std::size_t pixels() const { return std::size_t(w) * std::size_t(h); }
};

class TileGrid {
public:
    TileGrid(int width, int height) : width_(width), height_(height) {}

    int across() const { return (width_ + kTileSide - 1) / kTileSide; }
    int down() const { return (height_ + kTileSide - 1) / kTileSide; }
    int count() const { return across() * down(); }

    TileRect rect(int tile) const {
        const int x = tile % across() * kTileSide;
        const int y = tile / across() * kTileSide;
        return {x, y, width_ - x < kTileSide ? width_ - x : kTileSide,
                height_ - y < kTileSide ? height_ - y : kTileSide};
    }

private:
    int width_;
    int height_;
};

} // namespace editor
