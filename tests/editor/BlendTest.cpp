#include "editor/Blend.h"

#include "editor/Bitmap.h"
#include "editor/Color.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using editor::Bitmap;
using editor::BlendMode;

namespace {

TEST(Blend, PixelLuminanceMatchesTheColourRuleForEveryColour) {
    for (editor::Color c = 0; c <= 0xFFFFFF; ++c) {
        ASSERT_EQ(editor::pixelLuminance(Bitmap::toPixel(c)), editor::luminance(c)) << c;
    }
}

Bitmap::Pixel reference(Bitmap::Pixel d, Bitmap::Pixel s, BlendMode mode) {
    const int ld = editor::luminance(Bitmap::toColor(d));
    const int ls = editor::luminance(Bitmap::toColor(s));
    const bool replace = mode == BlendMode::Darker ? ls < ld : ls > ld;
    return replace ? s : d;
}

// Rows of every length up to a few vector widths, at odd offsets; half of the piece pixels
// differ from the texture pixel in one low bit, so equal and neighbouring luminances are common.
TEST(Blend, RowsAreBitExactWithThePerPixelRule) {
    std::mt19937 random(7);
    for (const BlendMode mode : {BlendMode::Darker, BlendMode::Lighter}) {
        for (int n = 0; n < 70; ++n) {
            std::vector<Bitmap::Pixel> dst(std::size_t(n) + 3);
            std::vector<Bitmap::Pixel> src(std::size_t(n) + 3);
            for (std::size_t i = 0; i < dst.size(); ++i) {
                dst[i] = 0xFF000000u | (random() & 0xFFFFFF);
                src[i] = random() % 2 ? dst[i] ^ (1u << (random() % 24)) : 0xFF000000u | random();
            }
            std::vector<Bitmap::Pixel> expected = dst;
            for (int i = 0; i < n; ++i) {
                expected[std::size_t(i) + 1] =
                    reference(dst[std::size_t(i) + 1], src[std::size_t(i) + 2], mode);
            }
            editor::blendRow(dst.data() + 1, src.data() + 2, n, mode);
            ASSERT_EQ(dst, expected) << "n = " << n;
        }
    }
}

} // namespace
