#pragma once

#include "Geometry.h"

#include <cstdint>
#include <vector>

namespace editor {

// Which tiles of a bitmap were written since the undo history last took or restored it, so
// the history reads and writes only those. The token names the state the history last saw:
// a copy of the bitmap carries both along, since it has the same pixels and the same changes.
class WrittenTiles {
public:
    WrittenTiles() = default;
    WrittenTiles(int width, int height); // every tile written, no token

    // Marks the tiles under a pixel rectangle that lies inside the bitmap.
    void mark(Point origin, Size size);
    void markAll();
    bool written(int tile) const { return flags_[static_cast<std::size_t>(tile)] != 0; }

    // Clears every mark and returns a token that no other state carries.
    std::uint64_t forget();
    std::uint64_t token() const { return token_; }

private:
    std::vector<std::uint8_t> flags_;
    int across_ = 0;
    std::uint64_t token_ = 0;
};

} // namespace editor
