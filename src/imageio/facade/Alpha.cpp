#include "Alpha.h"

namespace imageio {

namespace {

std::uint32_t overWhite(std::uint32_t channel, std::uint32_t alpha) {
    return 255 - ((255 - channel) * alpha + 127) / 255;
}

// Whether a run of kRun pixels is opaque throughout; a loop of fixed length, which the compiler
// turns into vector steps.
constexpr std::size_t kRun = 64;

bool runIsOpaque(const std::uint32_t* pixels) {
    std::uint32_t all = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < kRun; ++i) {
        all &= pixels[i];
    }
    return all >> 24 == 0xFF;
}

void flattenRun(std::uint32_t* pixels, std::size_t count) {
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

} // namespace

// An opaque picture, the common case, costs one read.
void flattenOverWhite(std::uint32_t* pixels, std::size_t count) {
    std::size_t i = 0;
    for (; i + kRun <= count; i += kRun) {
        if (!runIsOpaque(pixels + i)) {
            flattenRun(pixels + i, kRun);
        }
    }
    flattenRun(pixels + i, count - i);
}

void settleTransparency(editor::Bitmap& picture, Transparency transparency) {
    if (transparency == Transparency::OverWhite && !picture.empty()) {
        flattenOverWhite(picture.data(), static_cast<std::size_t>(picture.width()) *
                                             static_cast<std::size_t>(picture.height()));
    }
}

} // namespace imageio
