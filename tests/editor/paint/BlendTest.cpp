#include "editor/paint/Blend.h"

#include "editor/paint/Placement.h"
#include "editor/raster/AlphaMix.h"
#include "editor/raster/Bitmap.h"
#include "editor/raster/Color.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

using editor::Bitmap;
using editor::BlendMode;

namespace {

TEST(Blend, PixelLuminanceMatchesTheColourRuleForEveryColour) {
    for (std::uint32_t bgr = 0; bgr <= 0xFFFFFF; ++bgr) {
        const editor::Rgb c{bgr};
        ASSERT_EQ(editor::pixelLuminance(Bitmap::toPixel(c)), editor::luminance(c)) << bgr;
    }
}

Bitmap::Pixel reference(Bitmap::Pixel d, Bitmap::Pixel s, BlendMode mode) {
    const int ld = editor::luminance(Bitmap::toColor(d));
    const int ls = editor::luminance(Bitmap::toColor(s));
    const bool replace = mode == BlendMode::Copy || (mode == BlendMode::Darker ? ls < ld : ls > ld);
    return replace ? editor::mixByAlpha(d, s, s >> 24) : d;
}

// Piece alphas as a cut-out gives them: long opaque and transparent runs with edges between.
std::uint32_t randomAlpha(std::mt19937& random) {
    constexpr std::array<std::uint32_t, 8> common = {0, 0, 255, 255, 255, 1, 128, 254};
    return random() % 2 ? common[random() % common.size()] : random() % 256;
}

// Rows of every length up to a few vector widths, at odd offsets; half of the piece pixels
// differ from the texture pixel in one low bit, so equal and neighbouring luminances are common.
// A third of the rows are opaque, so whole vector steps of each kind occur.
TEST(Blend, RowsAreBitExactWithThePerPixelRule) {
    std::mt19937 random(7);
    for (const BlendMode mode : {BlendMode::Copy, BlendMode::Darker, BlendMode::Lighter}) {
        for (int n = 0; n < 70; ++n) {
            std::vector<Bitmap::Pixel> dst(std::size_t(n) + 3);
            std::vector<Bitmap::Pixel> src(std::size_t(n) + 3);
            for (std::size_t i = 0; i < dst.size(); ++i) {
                dst[i] = 0xFF000000u | (random() & 0xFFFFFF);
                src[i] = random() % 2 ? dst[i] ^ (1u << (random() % 24)) : 0xFF000000u | random();
                src[i] = (src[i] & 0xFFFFFF) | (n % 3 == 0 ? 255 : randomAlpha(random)) << 24;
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

// Every texture value, piece value and alpha in each channel: the vector loop rounds as the one
// rule does.
TEST(Blend, CopyMixesEveryChannelValueAndAlphaByTheOneRule) {
    std::vector<Bitmap::Pixel> dst(256 * 256);
    std::vector<Bitmap::Pixel> src(dst.size());
    for (std::uint32_t alpha = 0; alpha < 256; ++alpha) {
        for (std::uint32_t t = 0; t < 256; ++t) {
            for (std::uint32_t p = 0; p < 256; ++p) {
                dst[t * 256 + p] = 0xFF000000u | t << 16 | (t ^ 0x5A) << 8 | (255 - t);
                src[t * 256 + p] = alpha << 24 | (255 - p) << 16 | p << 8 | (p ^ 0xA5);
            }
        }
        std::vector<Bitmap::Pixel> expected(dst.size());
        std::transform(
            dst.begin(), dst.end(), src.begin(), expected.begin(),
            [&](Bitmap::Pixel d, Bitmap::Pixel s) { return editor::mixByAlpha(d, s, alpha); });
        editor::blendRow(dst.data(), src.data(), int(dst.size()), BlendMode::Copy);
        ASSERT_EQ(dst, expected) << "alpha " << alpha;
    }
}

// The same for a premultiplied piece, whose channels never exceed its alpha: every such value,
// every texture value, every alpha; the rows' lengths leave a scalar rest after the vector loop.
// An opaque pixel replaces the texture, a transparent one leaves it.
TEST(Blend, PremultipliedCopyMixesEveryChannelValueAndAlphaByItsRule) {
    for (std::uint32_t alpha = 0; alpha < 256; ++alpha) {
        std::vector<Bitmap::Pixel> dst;
        std::vector<Bitmap::Pixel> src;
        for (std::uint32_t t = 0; t < 256; ++t) {
            for (std::uint32_t p = 0; p <= alpha; ++p) {
                dst.push_back(0xFF000000u | t << 16 | (t ^ 0x5A) << 8 | (255 - t));
                src.push_back(alpha << 24 | (alpha - p) << 16 | p << 8 | (p * 7 % (alpha + 1)));
            }
        }
        for (std::size_t k = 0; k < alpha % 8; ++k) {
            dst.push_back(dst[k * 31]);
            src.push_back(src[k * 31]);
        }
        std::vector<Bitmap::Pixel> expected(dst.size());
        std::transform(dst.begin(), dst.end(), src.begin(), expected.begin(),
                       editor::mixPremultiplied);
        if (alpha == 255) {
            EXPECT_EQ(expected, src);
        } else if (alpha == 0) {
            EXPECT_EQ(expected, dst);
        }
        editor::copyPremultipliedRow(dst.data(), src.data(), int(dst.size()));
        ASSERT_EQ(dst, expected) << "alpha " << alpha;
    }
}

// A piece of one colour and alpha stamped on a texture of one colour, through the placement,
// on a row long enough for the vector loop and its scalar rest. Texture luminance 117; the dark
// piece has 34, the light one 210.
constexpr Bitmap::Pixel kTexture = 0xFF3380F5;
constexpr Bitmap::Pixel kDark = 0x001F92;
constexpr Bitmap::Pixel kLight = 0xFFE010;
constexpr std::array<std::uint32_t, 6> kAlphas = {0, 1, 127, 128, 254, 255};

struct AlphaRow {
    BlendMode mode;
    Bitmap::Pixel piece;
    std::array<Bitmap::Pixel, kAlphas.size()> expected; // one per alpha of kAlphas
};

TEST(Blend, AlphaWeighsEveryModeWithOneRounding) {
    constexpr std::array<Bitmap::Pixel, 6> darkMix = {0xFF3380F5, 0xFF3380F5, 0xFF1A50C4,
                                                      0xFF194FC3, 0xFF001F92, 0xFF001F92};
    constexpr std::array<Bitmap::Pixel, 6> lightMix = {0xFF3380F5, 0xFF3480F4, 0xFF99B083,
                                                       0xFF99B082, 0xFFFEE011, 0xFFFFE010};
    constexpr std::array<Bitmap::Pixel, 6> untouched = {kTexture, kTexture, kTexture,
                                                        kTexture, kTexture, kTexture};
    const AlphaRow rows[] = {
        {BlendMode::Copy, kDark, darkMix},      {BlendMode::Copy, kLight, lightMix},
        {BlendMode::Darker, kDark, darkMix},    {BlendMode::Darker, kLight, untouched},
        {BlendMode::Lighter, kLight, lightMix}, {BlendMode::Lighter, kDark, untouched},
    };
    constexpr int kWidth = 19;
    for (const AlphaRow& row : rows) {
        for (std::size_t k = 0; k < kAlphas.size(); ++k) {
            Bitmap texture(kWidth, 1);
            std::fill_n(texture.data(), kWidth, kTexture);
            Bitmap piece(kWidth, 1);
            std::fill_n(piece.data(), kWidth, row.piece | kAlphas[k] << 24);
            editor::paintPart(texture, piece, {0, 0, 0, 0, kWidth, 1}, row.mode);
            const std::vector<Bitmap::Pixel> shown(texture.data(), texture.data() + kWidth);
            EXPECT_EQ(shown, std::vector<Bitmap::Pixel>(kWidth, row.expected[k]))
                << "mode " << int(row.mode) << ", piece " << std::hex << row.piece << std::dec
                << ", alpha " << kAlphas[k];
        }
    }
}

} // namespace
