/*
 * Checks that shiftColors moves each pixel's hue, saturation and value by a shift given as degrees
 * and two percentages. A table of exact before and after pixels runs each case on its own 1 x 1
 * bitmap. A seeded random sweep then measures HSV before and after with the local hsvOf and
 * compares the change with the one asked for, allowing for 8-bit rounding.
 */
#include "editor/paint/ColorShift.h"
#include "editor/raster/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>

using editor::Bitmap;
using Pixel = Bitmap::Pixel;

namespace {

// One table row; name becomes the gtest case name through the lambda at the end of the
// instantiation and is also what PrintTo shows.
struct ShiftCase {
    const char* name;
    Pixel before;
    editor::ColorShift shift;
    Pixel after;
};

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const ShiftCase& c, std::ostream* os) {
    *os << c.name;
}

class ShiftColors : public ::testing::TestWithParam<ShiftCase> {};

TEST_P(ShiftColors, MovesHueSaturationAndValue) {
    // A single pixel isolates the colour maths; the comparison below includes the alpha byte.
    Bitmap piece(1, 1);
    piece.row(0)[0] = GetParam().before;
    editor::shiftColors(piece, GetParam().shift);
    EXPECT_EQ(piece.row(0)[0], GetParam().after)
        << std::hex << piece.row(0)[0] << " for " << GetParam().after;
}

// Traced with red 0xFF0000 at full saturation and value: +120 degrees lands on green and -60 wraps
// to 300, giving 0xFF00FF. Halving the value gives 127.5, which the table expects rounded to 0x80.
// Tripling saturation 0.5 is capped at 1, giving pure red. A grey has no chroma, so shifting its
// hue and saturation changes nothing, while 0x80 at -25 percent gives 96, or 0x60.
INSTANTIATE_TEST_SUITE_P(
    ColorShift, ShiftColors,
    ::testing::Values(ShiftCase{"hue_a_third_turn", 0xFFFF0000u, {120, 0, 0}, 0xFF00FF00u},
                      ShiftCase{"hue_back_past_red", 0xFFFF0000u, {-60, 0, 0}, 0xFFFF00FFu},
                      ShiftCase{"hue_keeps_alpha", 0x40FF0000u, {240, 0, 0}, 0x400000FFu},
                      ShiftCase{"value_halved", 0xFFFF0000u, {0, 0, -50}, 0xFF800000u},
                      // 200, 120, 40 by 1.5 would clip red to 255, 180, 60 and turn the hue;
                      // the value stops at 255 with hue and saturation kept.
                      ShiftCase{"value_clipped_keeps_hue", 0xFFC87828u, {0, 0, 50}, 0xFFFF9933u},
                      ShiftCase{"saturation_halved", 0xFFFF0000u, {0, -50, 0}, 0xFFFF8080u},
                      ShiftCase{"saturation_stops_at_full", 0xFFFF8080u, {0, 200, 0}, 0xFFFF0000u},
                      ShiftCase{"grey_has_no_hue", 0xFF808080u, {90, 50, 0}, 0xFF808080u},
                      ShiftCase{"grey_takes_value", 0xFF808080u, {0, 0, -25}, 0xFF606060u},
                      ShiftCase{"black_stays", 0xFF000000u, {30, 30, 30}, 0xFF000000u}),
    [](const auto& info) { return std::string(info.param.name); });

// h in degrees in [0, 360), s as a 0..1 fraction, v in channel units 0..255 rather than
// normalised.
struct Hsv {
    double h; // degrees
    double s;
    double v;
};

// Alpha is ignored; the hue sector is chosen by which channel is the maximum and scaled by the
// chroma c.
Hsv hsvOf(Pixel p) {
    const double r = (p >> 16) & 0xFF;
    const double g = (p >> 8) & 0xFF;
    const double b = p & 0xFF;
    const double max = std::max({r, g, b});
    const double c = max - std::min({r, g, b});
    double h = 0;
    if (c > 0) {
        // Adding 6 before fmod keeps the red sector non-negative when blue exceeds green; for
        // example r 255, g 0, b 255 gives -1 + 6 = 5, which is 300 degrees.
        h = max == r ? std::fmod((g - b) / c + 6, 6) : max == g ? (b - r) / c + 2 : (r - g) / c + 4;
    }
    // Black has max 0, so saturation is set to 0 instead of dividing by zero.
    return {h * 60, max > 0 ? c / max : 0, max};
}

// Shortest angle between two hues; fmod folds a target such as a.h + shift.hue that lies outside
// 0..360. For example 350 against 10 gives d = 340 and a result of 20.
double hueDistance(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 360);
    return std::min(d, 360 - d);
}

// Random colours under random shifts: each part of HSV moves by what was asked, within the
// rounding of 8-bit channels (colours of low chroma have too coarse a hue to say).
TEST(ColorShift, EachPartMovesByTheShiftAndNoMore) {
    // A fixed seed makes all 2000 cases the same on every run.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> hue(-180, 180);
    std::uniform_real_distribution<double> percent(-60, 60);
    for (int k = 0; k < 2000; ++k) {
        const editor::ColorShift shift{hue(random), percent(random), percent(random)};
        // An opaque pixel with a random 24-bit colour.
        const Pixel before = 0xFF000000u | (random() & 0xFFFFFF);
        Bitmap piece(1, 1);
        piece.row(0)[0] = before;
        editor::shiftColors(piece, shift);
        const Hsv a = hsvOf(before);
        const Hsv b = hsvOf(piece.row(0)[0]);
        // The expected value is scaled by 1 + percent/100 and capped at 255, the same clipping the
        // value_clipped_keeps_hue row checks.
        const double v = std::min(255.0, a.v * (1 + shift.value / 100));
        // Half a channel step is the most that rounding to 8 bits can move the value.
        EXPECT_NEAR(b.v, v, 0.5) << k;
        // v * s is the chroma in channel units; the hue and saturation checks run only when both
        // colours have at least 48 of it.
        if (a.v * a.s >= 48 && b.v * b.s >= 48) {
            // Within 2.5 degrees of the old hue plus the shift, whichever way round the circle is
            // shorter.
            EXPECT_LE(hueDistance(b.h, a.h + shift.hue), 2.5) << k;
            EXPECT_NEAR(b.s, std::min(1.0, a.s * (1 + shift.saturation / 100)), 0.02) << k;
        }
    }
}

} // namespace
