#pragma once

#include "editor/raster/Bitmap.h"

namespace editor {

// How a placed piece meets the texture: copied over it, or only where it is darker or lighter.
enum class BlendMode {
    Copy,    // "Kopie"
    Darker,  // "Dunkel"
    Lighter, // "Hell"
};

// The blend a fresh start uses: "Dunkel" on the white base colour.
inline constexpr BlendMode kDefaultBlend = BlendMode::Darker;

// The blend that suits a base colour: "Dunkel" could never cover a black base, "Hell" never a
// white one, so those switch to the other; any other pairing stays.
BlendMode blendForBase(Rgb base, BlendMode blend);

// luminance() straight from a stored 0xFFRRGGBB pixel. x * 5243 >> 19 equals x / 100 for every
// sum up to 25 500; the vector loops rely on the same identity.
constexpr int pixelLuminance(Bitmap::Pixel p) {
    const Bitmap::Pixel sum = ((p >> 16) & 0xFF) * 30 + ((p >> 8) & 0xFF) * 59 + (p & 0xFF) * 11;
    return static_cast<int>((sum * 5243) >> 19);
}

// Blends a piece row src into a texture row dst. The mode picks src[i] always (Copy) or where it
// is strictly darker (Darker) or lighter (Lighter) than dst[i]; the piece pixel's alpha then
// weighs the pick into dst[i] by mixByAlpha, so an opaque piece pixel replaces dst[i] and a
// transparent one leaves it. dst stays opaque. dst and src must not overlap.
void blendRow(Bitmap::Pixel* dst, const Bitmap::Pixel* src, int n, BlendMode mode);

// Kopie of a piece row in premultiplied form: each pixel weighed into dst[i] by
// mixPremultiplied, so an opaque one replaces it and a transparent one leaves it.
void copyPremultipliedRow(Bitmap::Pixel* dst, const Bitmap::Pixel* src, int n);

} // namespace editor
