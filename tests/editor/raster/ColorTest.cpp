/*
 * Checks at compile time that each way of writing a colour agrees, and that failed comparisons
 * print colours as hex.
 */
#include "editor/raster/Color.h"

#include <gtest/gtest.h>

TEST(Color, OneRedHowEverItIsWritten) {
    constexpr editor::Rgb red = editor::rgb(0xFF0000);
    static_assert(red == editor::rgb(255, 0, 0));
    static_assert(red.red() == 255 && red.green() == 0 && red.blue() == 0);
    static_assert(editor::toHex(red) == 0xFF0000);
    static_assert(editor::opaque(red) == editor::Argb{0xFFFF0000});
    // The 0x80 alpha is dropped, leaving plain red.
    static_assert(editor::rgbOf(editor::Argb{0x80FF0000}) == red);
}

TEST(Color, FailedComparisonsPrintColoursAsTheCodeWritesThem) {
    EXPECT_EQ(::testing::PrintToString(editor::rgb(0x00A0FF)), "rgb(0x00A0FF)");
    EXPECT_EQ(::testing::PrintToString(editor::Argb{0x0000000F}), "argb(0x0000000F)");
}
