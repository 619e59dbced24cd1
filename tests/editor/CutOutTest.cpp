/*
 * Checks cutOut, which lowers each pixel's alpha by its distance to the nearest key pixel and
 * leaves colours alone. A pixel counts as key when every colour channel is within tolerance of the
 * key colour, and alpha ramps up over softEdge pixels but never rises above what the pixel had. A
 * table of small pictures gives exact alphas. bruteForceAlphas restates the rule with a search
 * over every pixel and is compared with cutOut on seeded mixed pictures at several edge widths.
 * Out-of-range settings must throw.
 */
#include "editor/paint/CutOut.h"

#include "editor/raster/Bitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <vector>

using editor::Bitmap;
using editor::Color;
using editor::CutOut;

namespace {

using Alphas = std::vector<std::vector<int>>;

// Width comes from the first row, so rows must be non-empty and equally long; the off case expects
// 255 everywhere, so pixels set here come out opaque.
Bitmap pictureOf(const std::vector<std::vector<Color>>& rows) {
    Bitmap picture(int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            picture.setPixel(x, y, rows[std::size_t(y)][std::size_t(x)]);
        }
    }
    return picture;
}

// The alpha of each pixel is its top byte.
Alphas alphasOf(const Bitmap& picture) {
    Alphas alphas(std::size_t(picture.height()));
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            alphas[std::size_t(y)].push_back(int(picture.row(y)[x] >> 24));
        }
    }
    return alphas;
}

constexpr Color kWhite = 0xFFFFFF;
constexpr Color kStone = 0x405060;

// One row of colours around white: one channel 12 off, one 13 off, all three 11 off, black.
const std::vector<std::vector<Color>> kNearWhite = {
    {0xFFFFFF, 0xFFFFF3, 0xFFF2FF, 0xF4F4F4, 0x000000}};

// One table row: the settings, a picture as rows of colours, and the expected alpha of each pixel.
struct CutCase {
    const char* name;
    CutOut settings;
    std::vector<std::vector<Color>> rows;
    Alphas expected;
};

class CutOutTable : public ::testing::TestWithParam<CutCase> {};

// Besides the alphas, every colour must come through unchanged, so a copy is kept for comparison.
TEST_P(CutOutTable, GivesTheAlphaOfEachPixel) {
    Bitmap picture = pictureOf(GetParam().rows);
    const Bitmap before = picture;
    editor::cutOut(picture, GetParam().settings);
    EXPECT_EQ(alphasOf(picture), GetParam().expected);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            ASSERT_EQ(picture.pixel(x, y), before.pixel(x, y)) << "colours stay";
        }
    }
}

// A key pixel in the middle of a stone: a 2-px soft edge ramps by distance, 1 -> 85, sqrt 2 ->
// 120, 2 -> 170, sqrt 5 -> 190, sqrt 8 -> 240, and 3 or more is opaque.
const std::vector<std::vector<Color>> kHole = {
    {kStone, kStone, kStone, kStone, kStone, kStone, kStone},
    {kStone, kStone, kStone, kStone, kStone, kStone, kStone},
    {kStone, kStone, kStone, kStone, kStone, kStone, kStone},
    {kStone, kStone, kStone, kWhite, kStone, kStone, kStone},
    {kStone, kStone, kStone, kStone, kStone, kStone, kStone},
    {kStone, kStone, kStone, kStone, kStone, kStone, kStone},
    {kStone, kStone, kStone, kStone, kStone, kStone, kStone}};

// With tolerance 12, 0xFFFFF3 (12 off) and 0xF4F4F4 (11 off in each channel) are keyed but
// 0xFFF2FF (13 off) is not, giving 0, 0, 255, 0, 255. With softEdge 2 the ramp spans 3 pixels, so
// distance 1 gives 85 and distance 2 gives 170. A tolerance of 255 keys every colour. A picture
// with no key pixel stays opaque, so the picture's border does not count as key.
INSTANTIATE_TEST_SUITE_P(
    CutOut, CutOutTable,
    ::testing::Values(
        CutCase{"off", {false, kWhite, 12, 2}, kNearWhite, {{255, 255, 255, 255, 255}}},
        CutCase{"exact_key", {true, kWhite, 0, 0}, kNearWhite, {{0, 255, 255, 255, 255}}},
        CutCase{"tolerance_per_channel", {true, kWhite, 12, 0}, kNearWhite, {{0, 0, 255, 0, 255}}},
        CutCase{"other_key", {true, 0x000000, 12, 0}, kNearWhite, {{255, 255, 255, 255, 0}}},
        CutCase{"full_tolerance", {true, 0x000000, 255, 0}, kNearWhite, {{0, 0, 0, 0, 0}}},
        CutCase{"soft_edge_along_a_row",
                {true, kWhite, 12, 2},
                {{kWhite, kStone, kStone, kStone, kStone, kWhite, kStone}},
                {{0, 85, 170, 170, 85, 0, 85}}},
        CutCase{"soft_edge_by_distance",
                {true, kWhite, 0, 2},
                kHole,
                {{255, 255, 255, 255, 255, 255, 255},
                 {255, 240, 190, 170, 190, 240, 255},
                 {255, 190, 120, 85, 120, 190, 255},
                 {255, 170, 85, 0, 85, 170, 255},
                 {255, 190, 120, 85, 120, 190, 255},
                 {255, 240, 190, 170, 190, 240, 255},
                 {255, 255, 255, 255, 255, 255, 255}}},
        CutCase{"border_is_no_background",
                {true, kWhite, 0, 1},
                {{kStone, kStone}, {kStone, kStone}},
                {{255, 255}, {255, 255}}}),
    [](const auto& info) { return std::string(info.param.name); });

// With softEdge 1 the ramp is 255 / 2 per pixel. Pixel 0 lies 2 away, giving 255, so its own 0x40
// stays. Pixel 1 lies 1 away, giving 127.5 rounded to 128, which is below its 0xC0. The key pixel
// becomes 0.
TEST(CutOut, KeepsAlphaThePictureHadWhereItIsLower) {
    Bitmap picture(3, 1, kStone);
    // Only the top byte is rewritten; the stone colour stays.
    picture.row(0)[0] = 0x40000000u | (picture.row(0)[0] & 0xFFFFFF);
    picture.row(0)[1] = 0xC0000000u | (picture.row(0)[1] & 0xFFFFFF);
    picture.setPixel(2, 0, kWhite);
    editor::cutOut(picture, {true, kWhite, 0, 1});
    EXPECT_EQ(alphasOf(picture), (Alphas{{0x40, 128, 0}}));
}

// The rule written out pixel by pixel: the nearest key pixel searched over the whole picture.
Alphas bruteForceAlphas(const Bitmap& picture, const CutOut& settings) {
    // Compares the three colour bytes at shifts 0, 8 and 16 and ignores alpha.
    const auto keyed = [&](int x, int y) {
        const std::uint32_t p = picture.row(y)[x];
        for (int shift = 0; shift < 24; shift += 8) {
            const int c = int((p >> shift) & 0xFF);
            const int k = int((settings.key >> shift) & 0xFF);
            if (std::abs(c - k) > settings.tolerance) {
                return false;
            }
        }
        return true;
    };
    // Distances of reach or more are opaque; with softEdge 0 only the key pixels themselves become
    // 0.
    const int reach = settings.softEdge + 1;
    Alphas alphas = alphasOf(picture);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // Starting at reach squared means a picture with no key pixel gives a ramp of exactly
            // 255.
            int nearest = reach * reach;
            for (int v = 0; v < picture.height(); ++v) {
                for (int u = 0; u < picture.width(); ++u) {
                    if (keyed(u, v)) {
                        nearest = std::min(nearest, (u - x) * (u - x) + (v - y) * (v - y));
                    }
                }
            }
            // Squared distances are compared first and the square root is taken once; for example
            // sqrt 2 with reach 3 gives 1.414 * 85 = 120.2, which rounds to 120.
            const float ramp = std::sqrt(float(nearest)) * (255.0f / float(reach));
            int& alpha = alphas[std::size_t(y)][std::size_t(x)];
            // Rounded half up, capped at 255, and never above the alpha the pixel already had.
            alpha = std::min(alpha, std::min(int(ramp + 0.5f), 255));
        }
    }
    return alphas;
}

// Wide enough for the vector steps and their leftovers: stone with partly transparent pixels,
// key and near-key blocks wider than a step, lone key pixels, and colours just past the
// tolerance.
Bitmap mixedPicture(unsigned seed) {
    // 83 x 29 gives widths with leftovers after whole vector steps.
    std::mt19937 random(seed);
    Bitmap picture(83, 29);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // One pixel in four gets a random alpha, so the keep-lower-alpha rule is exercised.
            const std::uint32_t alpha = random() % 4 == 0 ? random() % 256 : 255;
            // Masking each channel to 0x7F keeps the stone pixels at least 128 away from white, so
            // none of them can be keyed at tolerance 12.
            picture.row(y)[x] = alpha << 24 | (random() & 0x7F7F7F);
        }
    }
    // White, one channel 11 off, one 12 off and one 13 off: the first three are keyed at tolerance
    // 12 and the last is just past it.
    const Color kinds[] = {kWhite, 0xF4FFF4, 0xFFF3FF, 0xF2FFFF};
    for (int block = 0; block < 6; ++block) {
        const int left = int(random() % 60);
        const int top = int(random() % 24);
        const Color colour = kinds[random() % 4];
        // top is below 24 and the bound adds at most 6, so y stays inside the 29 rows.
        for (int y = top; y < top + 1 + int(random() % 6); ++y) {
            for (int x = left; x < left + 1 + int(random() % 40) && x < 83; ++x) {
                picture.setPixel(x, y, colour);
            }
        }
    }
    // Scattered single pixels give key areas narrower than a step.
    for (int k = 0; k < 20; ++k) {
        picture.setPixel(int(random() % 83), int(random() % 29), kinds[random() % 4]);
    }
    return picture;
}

TEST(CutOut, EveryPixelFollowsTheRuleOnAMixedPicture) {
    // Edges from none up to 17 pixels, each on three seeded pictures.
    for (const int edge : {0, 1, 2, 5, 17}) {
        for (const unsigned seed : {1u, 2u, 3u}) {
            Bitmap picture = mixedPicture(seed);
            const CutOut settings{true, kWhite, 12, edge};
            const Alphas expected = bruteForceAlphas(picture, settings);
            editor::cutOut(picture, settings);
            EXPECT_EQ(alphasOf(picture), expected) << "edge " << edge << ", seed " << seed;
        }
    }
}

// Tolerance must lie in 0..255 and softEdge in 0..kMaxSoftEdge; each setting here is one step past
// a limit.
TEST(CutOut, RefusesSettingsOutOfRange) {
    Bitmap picture(2, 2);
    for (const CutOut settings :
         {CutOut{true, kWhite, -1, 0}, CutOut{true, kWhite, 256, 0}, CutOut{true, kWhite, 0, -1},
          CutOut{true, kWhite, 0, editor::kMaxSoftEdge + 1}}) {
        EXPECT_THROW(editor::cutOut(picture, settings), std::invalid_argument);
    }
    // An empty bitmap with the largest allowed edge is accepted without error.
    Bitmap empty;
    EXPECT_NO_THROW(editor::cutOut(empty, {true, kWhite, 0, editor::kMaxSoftEdge}));
}

} // namespace
