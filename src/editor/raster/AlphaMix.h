#pragma once

#include <cstdint>

namespace editor {

// A piece pixel's straight alpha, the top byte of its 0xAARRGGBB word; 255 is opaque.
constexpr std::uint32_t pixelAlpha(std::uint32_t pixel) {
    return pixel >> 24;
}

// The one rounding rule for weighing a blend result into the texture by the piece's alpha:
// texture + (blended - texture) * alpha / 255 per channel, rounded to the nearest value (no
// value falls half-way, as 255 is odd). Alpha 255 gives `blended`, alpha 0 the texture; the
// result is opaque, like the texture. The vector loops compute the same rule and are tested
// against this one for every channel value and alpha.
constexpr std::uint32_t mixChannel(std::uint32_t texture, std::uint32_t blended,
                                   std::uint32_t alpha) {
    return (blended * alpha + texture * (255 - alpha) + 127) / 255;
}

constexpr std::uint32_t mixByAlpha(std::uint32_t texture, std::uint32_t blended,
                                   std::uint32_t alpha) {
    std::uint32_t mixed = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        mixed |= mixChannel((texture >> shift) & 0xFF, (blended >> shift) & 0xFF, alpha) << shift;
    }
    return mixed;
}

// The same weighing for a piece in premultiplied form, whose channels already hold
// blended * alpha / 255: texture * (255 - alpha) / 255 added, rounded to the nearest value. As
// no premultiplied channel exceeds its alpha, the result stays within a byte.
constexpr std::uint32_t mixPremultipliedChannel(std::uint32_t texture, std::uint32_t piece,
                                                std::uint32_t alpha) {
    return (piece * 255 + texture * (255 - alpha) + 127) / 255;
}

constexpr std::uint32_t mixPremultiplied(std::uint32_t texture, std::uint32_t piece) {
    const std::uint32_t alpha = pixelAlpha(piece);
    std::uint32_t mixed = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        mixed |= mixPremultipliedChannel((texture >> shift) & 0xFF, (piece >> shift) & 0xFF, alpha)
                 << shift;
    }
    return mixed;
}

} // namespace editor
