#pragma once

#include "Color.h"

#include <algorithm>
#include <cstdint>

namespace editor {

// How far apart two pixels' colours are: the largest difference of one channel, 0..255; alpha
// is not compared.
constexpr int colorDistance(Argb a, Argb b) {
    const auto channel = [a, b](int shift) {
        const int x = static_cast<int>((a.word >> shift) & 0xFF);
        const int y = static_cast<int>((b.word >> shift) & 0xFF);
        return x > y ? x - y : y - x;
    };
    return std::max({channel(0), channel(8), channel(16)});
}

// Tolerance 0 asks for the very same colour.
constexpr bool withinTolerance(Argb a, Argb b, int tolerance) {
    return colorDistance(a, b) <= tolerance;
}

} // namespace editor
