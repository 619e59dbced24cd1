#pragma once

#include <algorithm>
#include <cstdint>

namespace editor {

// How far apart two colours are: the largest difference of one channel, 0..255. Only the low
// three bytes are compared, so it takes a Color and a Bitmap::Pixel (whose top byte is alpha)
// alike, as long as both sides are of the same kind.
constexpr int colorDistance(std::uint32_t a, std::uint32_t b) {
    const auto channel = [a, b](int shift) {
        const int x = static_cast<int>((a >> shift) & 0xFF);
        const int y = static_cast<int>((b >> shift) & 0xFF);
        return x > y ? x - y : y - x;
    };
    return std::max({channel(0), channel(8), channel(16)});
}

// Tolerance 0 asks for the very same colour.
constexpr bool withinTolerance(std::uint32_t a, std::uint32_t b, int tolerance) {
    return colorDistance(a, b) <= tolerance;
}

} // namespace editor
