#pragma once

#include "StampRecord.h"
#include "editor/raster/Color.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace editor {

// The placements that made a texture, in painting order, with what they were painted onto.
struct StampLog {
    int width = 0;
    int height = 0;
    Color base = white;
    std::optional<std::uint64_t> seed; // absent when no seed is known
    std::vector<StampRecord> stamps;

    friend bool operator==(const StampLog&, const StampLog&) = default;
};

} // namespace editor
