/*
 * Checks the height rules for stamps: heightOf turns a pixel into a grey of its luminance with its
 * alpha kept, heightRuleFor picks a rule for each blend mode, and mergeHeight chooses between
 * ground and stamp by that rule.
 */
#include "editor/stamps/HeightRule.h"

#include "editor/raster/Bitmap.h"
#include "editor/raster/Color.h"

#include <gtest/gtest.h>

using editor::Bitmap;
using editor::HeightRule;

namespace {

// A grey pixel with v in all three colour bytes and the given alpha in the top byte.
Bitmap::Pixel grey(Bitmap::Pixel v, Bitmap::Pixel alpha = 0xFF) {
    return alpha << 24 | v << 16 | v << 8 | v;
}

TEST(HeightRule, AStampPixelsHeightIsItsLuminanceAndKeepsItsAlpha) {
    for (const editor::Color c :
         {editor::Color{0x0000FF}, editor::Color{0x123456}, editor::white, editor::black}) {
        // Alpha is forced to 0x80 so the test shows it carries over unchanged.
        const Bitmap::Pixel colour = (Bitmap::toPixel(c) & 0xFFFFFF) | 0x80000000u;
        EXPECT_EQ(editor::heightOf(colour), grey(Bitmap::Pixel(editor::luminance(c)), 0x80)) << c;
    }
}

TEST(HeightRule, HigherGroundStaysUnlessKopieLetsTheLaterStampWin) {
    // Only Copy maps to LaterWins; the table below traces both rules.
    EXPECT_EQ(editor::heightRuleFor(editor::BlendMode::Copy), HeightRule::LaterWins);
    EXPECT_EQ(editor::heightRuleFor(editor::BlendMode::Darker), HeightRule::HigherWins);
    EXPECT_EQ(editor::heightRuleFor(editor::BlendMode::Lighter), HeightRule::HigherWins);
    struct Case {
        Bitmap::Pixel texture, stamp;
        HeightRule rule;
        Bitmap::Pixel result;
    };
    // Under HigherWins the higher grey stays whatever its order, and a tie keeps the ground pixel
    // with its alpha. The coloured ground in the last row counts by its luminance, so the stamp's
    // grey 77 wins.
    const Case cases[] = {
        {grey(100), grey(150), HeightRule::HigherWins, grey(150)},
        {grey(150), grey(100), HeightRule::HigherWins, grey(150)},
        {grey(120), grey(120, 0x10), HeightRule::HigherWins, grey(120)}, // a tie leaves the ground
        {grey(150), grey(100), HeightRule::LaterWins, grey(100)},
        {Bitmap::toPixel(0x0000FF), grey(77), HeightRule::HigherWins, grey(77)}, // red is 76
    };
    for (const Case& c : cases) {
        EXPECT_EQ(editor::mergeHeight(c.texture, c.stamp, c.rule), c.result)
            << std::hex << c.texture << " under " << c.stamp;
    }
}

} // namespace
