#pragma once

#include <cstdint>

namespace editor {

// 0x00BBGGRR: red in the low byte.
using Color = std::uint32_t;

inline constexpr Color white = 0xFFFFFF;
inline constexpr Color black = 0x000000;

// Integer brightness 0..255; the division truncates.
constexpr int luminance(Color c) {
    const int r = static_cast<int>(c & 0xFF);
    const int g = static_cast<int>((c >> 8) & 0xFF);
    const int b = static_cast<int>((c >> 16) & 0xFF);
    return (r * 30 + g * 59 + b * 11) / 100;
}

} // namespace editor
