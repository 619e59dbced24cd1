/*
 * Composites partly transparent pixels over a white background, for a raw array of words or, when
 * the caller asks for it, a whole bitmap. Every pixel comes out opaque.
 */
#include "Alpha.h"

namespace imageio {

namespace {

std::uint32_t overWhite(std::uint32_t channel, std::uint32_t alpha) {
    // Blends toward 255 with rounding. Channel 0 at alpha 128 gives 255 - (32640 + 127) / 255 =
    // 255 - 128 = 127; any channel at alpha 0 gives 255.
    return 255 - ((255 - channel) * alpha + 127) / 255;
}

} // namespace

void flattenOverWhite(std::uint32_t* pixels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = pixels[i];
        const std::uint32_t alpha = p >> 24;
        if (alpha == 255) {
            continue;
        }
        pixels[i] = 0xFF000000u | overWhite((p >> 16) & 0xFF, alpha) << 16 |
                    overWhite((p >> 8) & 0xFF, alpha) << 8 | overWhite(p & 0xFF, alpha);
    }
}

void settleTransparency(editor::Bitmap& picture, Transparency transparency) {
    // The pixel count is widened to size_t before multiplying, so a large width times height does
    // not overflow int.
    if (transparency == Transparency::OverWhite && !picture.empty()) {
        flattenOverWhite(picture.data(), static_cast<std::size_t>(picture.width()) *
                                             static_cast<std::size_t>(picture.height()));
    }
}

} // namespace imageio
