#include "editor/paint/Resample.h"
#include "editor/raster/Bitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

using editor::Bitmap;
using Pixel = Bitmap::Pixel;

namespace {

using Greys = std::vector<std::vector<int>>;

// An opaque picture of grey levels, rows top to bottom.
Bitmap greys(const Greys& rows) {
    Bitmap bitmap(int(rows[0].size()), int(rows.size()));
    for (int y = 0; y < bitmap.height(); ++y) {
        for (int x = 0; x < bitmap.width(); ++x) {
            const int g = rows[std::size_t(y)][std::size_t(x)];
            bitmap.setPixel(x, y, editor::rgb(g, g, g));
        }
    }
    return bitmap;
}

int alpha(const Bitmap& b, int x, int y) {
    return int(b.row(y)[x] >> 24);
}

struct ResampleCase {
    std::string name;
    Greys piece;
    editor::Turn turn;
    Greys expected;
};

void PrintTo(const ResampleCase& c, std::ostream* os) {
    *os << c.name;
}

class ResampleExactly : public ::testing::TestWithParam<ResampleCase> {};

TEST_P(ResampleExactly, GivesTheTurnedAndScaledPicture) {
    Bitmap out;
    editor::resamplePiece(out, greys(GetParam().piece), GetParam().turn);
    EXPECT_EQ(out, greys(GetParam().expected));
}

const Greys kSteps = {{0, 10, 20}, {30, 40, 50}};
const Greys kChecker = {{0, 128}, {128, 0}};

INSTANTIATE_TEST_SUITE_P(
    Resample, ResampleExactly,
    ::testing::Values(
        ResampleCase{"unchanged", kSteps, {0, 1}, kSteps},
        ResampleCase{"quarter_turn_clockwise", kSteps, {90, 1}, {{30, 0}, {40, 10}, {50, 20}}},
        ResampleCase{"half_turn", kSteps, {180, 1}, {{50, 40, 30}, {20, 10, 0}}},
        ResampleCase{"quarter_turn_back", kSteps, {-90, 1}, {{20, 50}, {10, 40}, {0, 30}}},
        ResampleCase{"full_turns", kSteps, {720, 1}, kSteps},
        // Output centres fall a quarter and three quarters between source centres; the
        // outer ones lie past the source's outer centres and take the edge.
        ResampleCase{"double_size",
                     kChecker,
                     {0, 2},
                     {{0, 32, 96, 128}, {32, 48, 80, 96}, {96, 80, 48, 32}, {128, 96, 32, 0}}},
        ResampleCase{"double_size_turned",
                     kChecker,
                     {90, 2},
                     {{128, 96, 32, 0}, {96, 80, 48, 32}, {32, 48, 80, 96}, {0, 32, 96, 128}}},
        ResampleCase{"half_size_keeps_blocks",
                     {{0, 0, 60, 60}, {0, 0, 60, 60}, {90, 90, 200, 200}, {90, 90, 200, 200}},
                     {0, 0.5},
                     {{0, 60}, {90, 200}}},
        ResampleCase{"half_size_averages_a_checker",
                     {{0, 128, 0, 128}, {128, 0, 128, 0}, {0, 128, 0, 128}, {128, 0, 128, 0}},
                     {0, 0.5},
                     {{64, 64}, {64, 64}}}),
    [](const auto& info) { return info.param.name; });

// Opaque red beside a transparent pixel whose colour is black: sampled straight, the black
// would darken the red where they meet.
TEST(Resample, TransparentNeighboursLendNoColour) {
    Bitmap piece(2, 1);
    piece.row(0)[0] = 0xFFFF0000u;
    piece.row(0)[1] = 0x00000000u;
    Bitmap out;
    editor::resamplePiece(out, piece, {0, 4});
    ASSERT_EQ(out.width(), 8);
    ASSERT_EQ(out.height(), 4);
    const std::vector<int> expectedAlpha = {255, 255, 223, 159, 96, 32, 0, 0};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_NEAR(alpha(out, x, y), expectedAlpha[std::size_t(x)], 1) << x << ", " << y;
            if (alpha(out, x, y) > 0) {
                EXPECT_EQ(out.row(y)[x] & 0xFFFFFFu, 0xFF0000u) << x << ", " << y;
            }
        }
    }
}

TEST(Resample, HalfTransparentPixelsKeepTheirColourAndAlpha) {
    Bitmap piece(1, 1);
    piece.row(0)[0] = 0x80C86432u;
    Bitmap out;
    editor::resamplePiece(out, piece, {0, 3});
    ASSERT_EQ(out.width(), 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(out.row(y)[x] >> 24, 0x80u) << x << ", " << y;
            for (const int shift : {0, 8, 16}) {
                EXPECT_NEAR(double((out.row(y)[x] >> shift) & 0xFF),
                            double((0xC86432u >> shift) & 0xFF), 1);
            }
        }
    }
}

struct TurnCase {
    double degrees;
    double scale;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.degrees << " deg x " << c.scale;
}

class ResampleAnyAngle : public ::testing::TestWithParam<TurnCase> {};

// A uniform square turned by any angle: its colour stays, the corners of the box are clear, the
// middle is solid, and the alpha of the edge pixels adds up to the turned square's area.
TEST_P(ResampleAnyAngle, CoversTheTurnedSquareAndNothingElse) {
    const TurnCase turn = GetParam();
    const int side = 20;
    const Bitmap piece(side, side, editor::rgb(0xC08020));
    Bitmap out;
    editor::resamplePiece(out, piece, {turn.degrees, turn.scale});
    const double radians = turn.degrees * 3.14159265358979 / 180;
    const double box =
        side * turn.scale * (std::abs(std::cos(radians)) + std::abs(std::sin(radians)));
    EXPECT_EQ(out.width(), int(std::ceil(box - 1e-6)));
    EXPECT_EQ(out.height(), out.width());
    double area = 0;
    for (int y = 0; y < out.height(); ++y) {
        for (int x = 0; x < out.width(); ++x) {
            area += alpha(out, x, y) / 255.0;
            if (alpha(out, x, y) > 0) {
                ASSERT_EQ(out.pixel(x, y), editor::rgb(0xC08020)) << x << ", " << y;
            }
        }
    }
    const double expected = side * side * turn.scale * turn.scale;
    // Corners are where the edge coverage is approximate: well under a pixel in all.
    EXPECT_NEAR(area, expected, 0.5);
    EXPECT_EQ(alpha(out, out.width() / 2, out.height() / 2), 255);
    if (std::fmod(std::abs(turn.degrees), 90) > 10) {
        for (const auto& [x, y] : {std::pair{0, 0},
                                   {out.width() - 1, 0},
                                   {0, out.height() - 1},
                                   {out.width() - 1, out.height() - 1}}) {
            EXPECT_EQ(out.row(y)[x], 0u) << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Resample, ResampleAnyAngle,
                         ::testing::Values(TurnCase{30, 1}, TurnCase{45, 1}, TurnCase{-137.5, 1},
                                           TurnCase{30, 1.7}, TurnCase{60, 0.6}, TurnCase{45, 0.3},
                                           TurnCase{5, 1}));

// One-pixel stripes shrunk by an odd factor: sampled without averaging, they would alias into
// dark and light bands; averaged, every solid pixel is close to the mean grey.
TEST(Resample, ShrinkingDoesNotAlias) {
    Greys stripes(40, std::vector<int>(40));
    for (auto& row : stripes) {
        for (std::size_t x = 0; x < row.size(); ++x) {
            row[x] = x % 2 ? 255 : 0;
        }
    }
    for (const editor::Turn turn : {editor::Turn{0, 0.37}, editor::Turn{30, 0.4}}) {
        Bitmap out;
        editor::resamplePiece(out, greys(stripes), turn);
        for (int y = 0; y < out.height(); ++y) {
            for (int x = 0; x < out.width(); ++x) {
                if (alpha(out, x, y) == 255) {
                    EXPECT_NEAR(out.pixel(x, y).red(), 128, 40)
                        << turn.degrees << " deg at " << x << ", " << y;
                }
            }
        }
    }
}

TEST(Resample, RefusesScalesAndSizesItCannotMake) {
    const Bitmap piece = greys({{1, 2}, {3, 4}});
    Bitmap out = greys({{9}});
    for (const double scale : {0.0, -1.0, std::nan("")}) {
        EXPECT_THROW(editor::resamplePiece(out, piece, {0, scale}), std::invalid_argument);
    }
    EXPECT_THROW(editor::resamplePiece(out, piece, {0, 1e5}), std::length_error);
    EXPECT_EQ(out, greys({{9}}));
    editor::resamplePiece(out, Bitmap(0, 3), {30, 2});
    EXPECT_TRUE(out.empty());
}

TEST(Resample, OutMayBeThePieceItself) {
    Bitmap piece = greys(kSteps);
    editor::resamplePiece(piece, piece, {90, 1});
    EXPECT_EQ(piece, greys({{30, 0}, {40, 10}, {50, 20}}));
}

} // namespace

namespace {

// A noisy piece, opaque or with every kind of alpha, large enough for wholly covered pixels.
editor::Bitmap noisyPiece(bool withAlpha, int width = 37, int height = 29) {
    editor::Bitmap piece(width, height);
    std::uint32_t state = 7;
    for (int y = 0; y < piece.height(); ++y) {
        for (int x = 0; x < piece.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            const std::uint32_t alpha = withAlpha ? state >> 24 : 0xFF;
            piece.row(y)[x] = alpha << 24 | (state >> 4 & 0xFFFFFF);
        }
    }
    return piece;
}

std::uint64_t fingerprint(const editor::Bitmap& picture) {
    std::uint64_t hash = 1469598103934665603u;
    const auto add = [&hash](std::uint32_t word) { hash = (hash ^ word) * 1099511628211u; };
    add(std::uint32_t(picture.width()));
    add(std::uint32_t(picture.height()));
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            add(picture.row(y)[x]);
        }
    }
    return hash;
}

} // namespace

// The bytes this resampler has always made, kept as fingerprints: a faster path must give them
// unchanged, from the inside of the picture out to its edges, when enlarging and shrinking.
TEST(Resample, KeepsItsBytesForAnyTurnAndScale) {
    struct Case {
        double degrees;
        double scale;
        bool withAlpha;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {30, 1.25, false, 0x7a43d8a913190e42u}, {30, 0.75, false, 0x74ed7469d6195569u},
        {-17, 0.4, false, 0xee3a1bac172bc107u}, {200, 1.0, false, 0x7c22fafd85fb33ddu},
        {30, 1.25, true, 0x7cf26f10788939a3u},  {30, 0.75, true, 0x49e921c8c180f7a5u},
        {-17, 0.4, true, 0xf34d4c65b96e65dau},  {90, 0.3, true, 0xdebe4dda3a73a1f1u},
    };
    for (const Case& c : cases) {
        editor::Bitmap out;
        editor::resamplePiece(out, noisyPiece(c.withAlpha), {c.degrees, c.scale});
        EXPECT_EQ(fingerprint(out), c.expected) << c.degrees << " deg at " << c.scale;
    }
}

// The same for the shapes a vector path finds hardest: pictures one or two pixels wide or high,
// rows shorter than a vector, near-quarter turns, the largest tap counts and near-unit scales.
TEST(Resample, KeepsItsBytesForNarrowPicturesAndExtremeScales) {
    struct Case {
        int width;
        int height;
        double degrees;
        double scale;
        bool withAlpha;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {1, 1, 33, 3.5, false, 0x504d58069bb44242u},
        {1, 9, 10, 2.0, true, 0x4e97b1aabfad27a0u},
        {9, 1, -60, 0.5, false, 0xb094d8f20fc1180du},
        {2, 2, 45, 4.0, true, 0xf44f7f070c78f0deu},
        {2, 13, 120, 0.9, false, 0x669652df6192b63fu},
        {5, 3, 89.9, 1.7, true, 0xb394ff44a1085a22u},
        {64, 64, 30, 0.07, false, 0x262776444b46f6b9u},
        {64, 64, -150, 0.2, true, 0xccbfadcf74da3d27u},
        {40, 23, 0.3, 0.999, false, 0xb5b6f4748f6a2cbeu},
        {23, 40, 270.01, 1.001, true, 0x7ead3f291e6e977du},
        {17, 31, 7, 2.6, false, 0xadd909dff0f8fb57u},
        {31, 17, -45, 0.55, true, 0x8cb64e299f6507d0u},
    };
    for (const Case& c : cases) {
        editor::Bitmap out;
        editor::resamplePiece(out, noisyPiece(c.withAlpha, c.width, c.height),
                              {c.degrees, c.scale});
        EXPECT_EQ(fingerprint(out), c.expected)
            << c.width << "x" << c.height << " " << c.degrees << " deg at " << c.scale;
    }
}

// A picture thinner than the footprint of a shrunken pixel's taps: every tap is taken inside it,
// so a one-colour picture stays that colour wherever anything shows.
TEST(Resample, ThinPictureIsReadOnlyInside) {
    const Bitmap piece(76, 2, editor::rgb(0x808080));
    Bitmap out;
    editor::resamplePiece(out, piece, {182.92, 0.1386});
    ASSERT_EQ(out.width(), 11);
    for (int x = 0; x < out.width(); ++x) {
        const Pixel p = out.row(0)[x];
        if (p >> 24 != 0) {
            EXPECT_EQ(p & 0xFFFFFFu, 0x808080u) << x;
        }
    }
}

// The premultiplied form is the straight one before it is turned back: the same alphas, no
// channel above its alpha, and each channel the straight one weighed by its alpha, to the
// straight form's rounding; on the vector path and, for a one-pixel-wide picture, off it.
TEST(Resample, PremultipliedFormIsTheStraightFormWeighedByAlpha) {
    const editor::Turn turns[] = {{30, 1.25}, {30, 0.75}, {-17, 0.4}, {90, 0.3}, {200, 1}};
    const Bitmap pieces[] = {noisyPiece(true), noisyPiece(false), noisyPiece(true, 1, 9)};
    for (const Bitmap& piece : pieces) {
        for (const editor::Turn& turn : turns) {
            SCOPED_TRACE(std::to_string(piece.width()) + " wide, " + std::to_string(turn.degrees) +
                         " deg at " + std::to_string(turn.scale));
            Bitmap straight;
            Bitmap premultiplied;
            editor::resamplePiece(straight, piece, turn);
            editor::resamplePiece(premultiplied, piece, turn, editor::PieceAlpha::Premultiplied);
            ASSERT_EQ(premultiplied.size(), straight.size());
            for (int y = 0; y < straight.height(); ++y) {
                for (int x = 0; x < straight.width(); ++x) {
                    const Pixel s = straight.row(y)[x];
                    const Pixel p = premultiplied.row(y)[x];
                    const std::uint32_t a = s >> 24;
                    ASSERT_EQ(p >> 24, a) << x << ", " << y;
                    for (const int shift : {0, 8, 16}) {
                        const std::uint32_t channel = (p >> shift) & 0xFF;
                        ASSERT_LE(channel, a);
                        ASSERT_NEAR(double(channel), ((s >> shift) & 0xFF) * a / 255.0, 1.0)
                            << x << ", " << y;
                    }
                }
            }
        }
    }
}
