/*
 * Checks that colour distance is the largest difference among red, green and blue, that a
 * tolerance admits distances up to itself, and that alpha is ignored.
 */
#include "editor/raster/ColorDistance.h"

#include <gtest/gtest.h>

namespace {

using editor::Argb;

TEST(ColorDistance, IsTheLargestChannelDifference) {
    EXPECT_EQ(editor::colorDistance(Argb{0xFF102030}, Argb{0xFF102030}), 0);
    // Red differs by 1, green by 10 and blue by 1, so the result is 10.
    EXPECT_EQ(editor::colorDistance(Argb{0xFF102030}, Argb{0xFF112A2F}), 10);
    EXPECT_EQ(editor::colorDistance(Argb{0xFFFF0000}, Argb{0xFF00FFFF}), 255);
    EXPECT_EQ(editor::colorDistance(Argb{0xFF000000}, Argb{0xFF000001}), 1);
}

TEST(ColorDistance, ToleranceZeroIsTheSameColourOnly) {
    EXPECT_TRUE(editor::withinTolerance(Argb{0xFFFFFFFF}, Argb{0xFFFFFFFF}, 0));
    EXPECT_FALSE(editor::withinTolerance(Argb{0xFFFFFFFF}, Argb{0xFFFFFFFE}, 0));
    // Red and green differ by 7 and 5, so 7 passes and 6 does not.
    EXPECT_TRUE(editor::withinTolerance(Argb{0xFFFFFFFF}, Argb{0xFFF8FAFF}, 7));
    EXPECT_FALSE(editor::withinTolerance(Argb{0xFFFFFFFF}, Argb{0xFFF8FAFF}, 6));
}

TEST(ColorDistance, PixelsCompareWithoutTheirAlpha) {
    EXPECT_EQ(editor::colorDistance(Argb{0xFF102030}, Argb{0x00102031}), 1);
    EXPECT_EQ(editor::colorDistance(editor::opaque(editor::rgb(0xFF0000)), Argb{0x80FF0000}), 0);
}

} // namespace
