#pragma once

#include <cstdint>

namespace editor {

// 0x00BBGGRR: red in the low byte.
using Color = std::uint32_t;

inline constexpr Color white = 0xFFFFFF;
inline constexpr Color black = 0x000000;

// 0xRRGGBB, as files, the web and the stored pixels write a colour, to the editor's colour;
// bits above the three channels are dropped.
constexpr Color fromRgb(std::uint32_t rgb) {
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

// The editor's colour as 0xRRGGBB: swapping red and blue is its own inverse.
constexpr std::uint32_t toRgb(Color c) {
    return fromRgb(c);
}

// Integer brightness 0..255; the division truncates.
constexpr int luminance(Color c) {
    const int r = static_cast<int>(c & 0xFF);
    const int g = static_cast<int>((c >> 8) & 0xFF);
    const int b = static_cast<int>((c >> 16) & 0xFF);
    return (r * 30 + g * 59 + b * 11) / 100;
}

} // namespace editor
