#pragma once

#include <cstdint>
#include <iosfwd>

namespace editor {

// A colour as the editor's interfaces speak it. Its own type, so neither a stored pixel (Argb)
// nor a bare number is taken for it; write one as rgb(0xRRGGBB).
struct Rgb {
    std::uint32_t bgr = 0; // 0x00BBGGRR: red in the low byte

    constexpr int red() const { return static_cast<int>(bgr & 0xFF); }
    constexpr int green() const { return static_cast<int>((bgr >> 8) & 0xFF); }
    constexpr int blue() const { return static_cast<int>((bgr >> 16) & 0xFF); }
    friend constexpr bool operator==(Rgb, Rgb) = default;
};

// A pixel as a Bitmap stores it: 0xAARRGGBB. Rows of pixels stay plain words for the loops
// that walk them; this type is for a single pixel handed across an interface.
struct Argb {
    std::uint32_t word = 0;
    friend constexpr bool operator==(Argb, Argb) = default;
};

// 0xRRGGBB, as files, the web and the stored pixels write a colour; bits above the three
// channels are dropped.
constexpr Rgb rgb(std::uint32_t rrggbb) {
    return {((rrggbb & 0xFF) << 16) | (rrggbb & 0xFF00) | ((rrggbb >> 16) & 0xFF)};
}

constexpr Rgb rgb(int red, int green, int blue) {
    return {static_cast<std::uint32_t>(red) | static_cast<std::uint32_t>(green) << 8 |
            static_cast<std::uint32_t>(blue) << 16};
}

// The colour as 0xRRGGBB.
constexpr std::uint32_t toHex(Rgb c) {
    return ((c.bgr & 0xFF) << 16) | (c.bgr & 0xFF00) | ((c.bgr >> 16) & 0xFF);
}

constexpr Argb opaque(Rgb c) {
    return {0xFF000000u | toHex(c)};
}

// The pixel's colour; its alpha is dropped.
constexpr Rgb rgbOf(Argb p) {
    return rgb(p.word);
}

// A colour prints as rgb(0xRRGGBB), the way the code writes one, and a pixel as
// argb(0xAARRGGBB), so a failed comparison names what the reader can look up.
std::ostream& operator<<(std::ostream& out, Rgb c);
std::ostream& operator<<(std::ostream& out, Argb p);

inline constexpr Rgb white = rgb(0xFFFFFF);
inline constexpr Rgb black = rgb(0x000000);

// Integer brightness 0..255; the division truncates.
constexpr int luminance(Rgb c) {
    return (c.red() * 30 + c.green() * 59 + c.blue() * 11) / 100;
}

} // namespace editor
