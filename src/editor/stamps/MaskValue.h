#pragma once

#include "editor/raster/Color.h"

#include <cstdint>

namespace editor {

// What a mask map paints for a stamp: a grey for its slot, or a number for the stamp itself.
enum class MaskKind { PerSlot, PerStamp };

// Slot k of n as a grey spread over the whole range, the last slot white, so black stays free
// for unstamped ground.
constexpr Color slotMaskGrey(int slot, int slotCount) {
    const auto grey = static_cast<Color>(((slot + 1) * 255 + slotCount / 2) / slotCount);
    return grey << 16 | grey << 8 | grey;
}

// The stamp's place in the log plus one, as the 24-bit number R + 256 G + 65536 B, so black
// stays free; after 16 777 215 stamps the numbers begin again at 1.
constexpr Color stampMaskColor(std::int64_t stampIndex) {
    return static_cast<Color>(stampIndex % 0xFFFFFF + 1);
}

constexpr Color maskColor(MaskKind kind, int slot, int slotCount, std::int64_t stampIndex) {
    return kind == MaskKind::PerSlot ? slotMaskGrey(slot, slotCount) : stampMaskColor(stampIndex);
}

} // namespace editor
