/*
 * Blends piece rows into texture rows. The wide routine handles a leading run and returns the
 * index where it stopped, and the pixel loops here finish the row from that index onward.
 */
#include "Blend.h"

#include "BlendWide.h"
#include "editor/raster/AlphaMix.h"

namespace editor {

namespace {

void take(Bitmap::Pixel& dst, Bitmap::Pixel src) {
    const std::uint32_t alpha = pixelAlpha(src);
    // Alpha 255 replaces the pixel, alpha 0 leaves it as it is, and anything else mixes the two.
    if (alpha == 255) {
        dst = src;
    } else if (alpha != 0) {
        dst = mixByAlpha(dst, src, alpha);
    }
}

void copyRow(Bitmap::Pixel* dst, const Bitmap::Pixel* src, int from, int n) {
    for (int i = from; i < n; ++i) {
        take(dst[i], src[i]);
    }
}

void darkerRow(Bitmap::Pixel* dst, const Bitmap::Pixel* src, int from, int n) {
    for (int i = from; i < n; ++i) {
        // The comparison is strict, so equal luminance leaves dst. White gives a sum of 25 500,
        // and 25 500 × 5243 >> 19 = 255.
        if (pixelLuminance(src[i]) < pixelLuminance(dst[i])) {
            take(dst[i], src[i]);
        }
    }
}

void lighterRow(Bitmap::Pixel* dst, const Bitmap::Pixel* src, int from, int n) {
    for (int i = from; i < n; ++i) {
        if (pixelLuminance(src[i]) > pixelLuminance(dst[i])) {
            take(dst[i], src[i]);
        }
    }
}

} // namespace

void blendRow(Bitmap::Pixel* dst, const Bitmap::Pixel* src, int n, BlendMode mode) {
    // When the wide pass covers the whole row, from equals n and the loop below does nothing.
    const int from = blendRowWide(dst, src, n, mode);
    switch (mode) {
    case BlendMode::Copy:
        copyRow(dst, src, from, n);
        break;
    case BlendMode::Darker:
        darkerRow(dst, src, from, n);
        break;
    case BlendMode::Lighter:
        lighterRow(dst, src, from, n);
        break;
    }
}

void copyPremultipliedRow(Bitmap::Pixel* dst, const Bitmap::Pixel* src, int n) {
    for (int i = copyPremultipliedRowWide(dst, src, n); i < n; ++i) {
        const std::uint32_t alpha = pixelAlpha(src[i]);
        if (alpha == 255) {
            dst[i] = src[i];
        } else if (alpha != 0) {
            dst[i] = mixPremultiplied(dst[i], src[i]);
        }
    }
}

BlendMode blendForBase(Rgb base, BlendMode blend) {
    // Lighter on a white base could never show, so it flips to Darker.
    if (base == white && blend == BlendMode::Lighter) {
        return BlendMode::Darker;
    }
    if (base == black && blend == BlendMode::Darker) {
        return BlendMode::Lighter;
    }
    return blend;
}

} // namespace editor
