/*
 * Blends a row of piece pixels into the texture by luminance, the wide path taking what it can and
 * the scalar loops the rest, and picks a mode suited to the base colour.
 */
#include "Blend.h"

#include "BlendWide.h"

namespace editor {

namespace {

void darkerRow(Bitmap::Pixel* dst, const Bitmap::Pixel* src, int from, int n) {
    for (int i = from; i < n; ++i) {
        if (pixelLuminance(src[i]) < pixelLuminance(dst[i])) {
            dst[i] = src[i];
        }
    }
}

void lighterRow(Bitmap::Pixel* dst, const Bitmap::Pixel* src, int from, int n) {
    for (int i = from; i < n; ++i) {
        if (pixelLuminance(src[i]) > pixelLuminance(dst[i])) {
            dst[i] = src[i];
        }
    }
}

} // namespace

void blendRow(Bitmap::Pixel* dst, const Bitmap::Pixel* src, int n, BlendMode mode) {
    if (mode == BlendMode::Darker) {
        // The wide path returns how many leading pixels it handled, 0 without AVX2; in the scalar
        // loops ties keep the texture pixel.
        darkerRow(dst, src, blendRowWide(dst, src, n, mode), n);
    } else if (mode == BlendMode::Lighter) {
        lighterRow(dst, src, blendRowWide(dst, src, n, mode), n);
    }
}

BlendMode blendForBase(Color base, BlendMode blend) {
    if (base == white && blend == BlendMode::Lighter) {
        return BlendMode::Darker;
    }
    if (base == black && blend == BlendMode::Darker) {
        return BlendMode::Lighter;
    }
    return blend;
}

} // namespace editor
