/*
 * Checks that colorDistance is the largest difference between matching channels, that
 * withinTolerance accepts distances up to the tolerance, and that pixel values compare without
 * their alpha.
 */
#include "editor/raster/ColorDistance.h"
#include "editor/raster/Bitmap.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorDistance, IsTheLargestChannelDifference) {
    EXPECT_EQ(editor::colorDistance(0x102030, 0x102030), 0);
    // The channel differences are 1, 10 and 1, so the distance is 10.
    EXPECT_EQ(editor::colorDistance(0x102030, 0x112A2F), 10);
    EXPECT_EQ(editor::colorDistance(0xFF0000, 0x00FFFF), 255);
    EXPECT_EQ(editor::colorDistance(0x000000, 0x000001), 1);
}

TEST(ColorDistance, ToleranceZeroIsTheSameColourOnly) {
    EXPECT_TRUE(editor::withinTolerance(0xFFFFFF, 0xFFFFFF, 0));
    EXPECT_FALSE(editor::withinTolerance(0xFFFFFF, 0xFFFFFE, 0));
    // The channel differences are 7, 5 and 0: distance 7 passes tolerance 7 and fails tolerance 6.
    EXPECT_TRUE(editor::withinTolerance(0xFFFFFF, 0xF8FAFF, 7));
    EXPECT_FALSE(editor::withinTolerance(0xFFFFFF, 0xF8FAFF, 6));
}

TEST(ColorDistance, PixelsCompareWithoutTheirAlpha) {
    EXPECT_EQ(editor::colorDistance(0xFF102030u, 0x00102031u), 1);
    // toPixel(0x0000FF) is 0xFFFF0000 with the bytes reversed and alpha 0xFF, so the distance is
    // 0.
    EXPECT_EQ(editor::colorDistance(editor::Bitmap::toPixel(0x0000FF), 0xFFFF0000u), 0);
}

} // namespace
