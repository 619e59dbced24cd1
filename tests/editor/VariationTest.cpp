/*
 * Tests drawVariation, which draws a StampVariation (a turn of degrees and scale, and a hue,
 * saturation and value shift) from a RandomSource under VariationSettings. Each test that counts
 * draws pairs its source with a twin seeded alike. Comparing their next values then shows how many
 * draws a call took and which values they were. Bounds are checked over many draws, and each
 * field's formula is traced against the twin.
 */
#include "editor/fill/Variation.h"
#include "editor/fill/RandomSource.h"

#include <gtest/gtest.h>

namespace {

// Settings that are off take no draw, so a fill with them off keeps its draw stream.
TEST(Variation, SettingsThatAreOffDrawNothing) {
    editor::RandomSource random(4);
    editor::RandomSource untouched(4);
    editor::VariationSettings fixedScale;
    // With equal minimum and maximum there is no scale range, so scale is fixed at 150 / 100 = 1.5
    // and no draw is needed.
    fixedScale.scaleMin = fixedScale.scaleMax = 150;
    for (const editor::VariationSettings& settings : {editor::VariationSettings{}, fixedScale}) {
        const editor::StampVariation v = editor::drawVariation(random, settings);
        EXPECT_EQ(v.turn.degrees, 0);
        EXPECT_EQ(v.turn.scale, settings.scaleMin / 100.0);
        EXPECT_EQ(v.shift.hue, 0);
        EXPECT_EQ(v.shift.saturation, 0);
        EXPECT_EQ(v.shift.value, 0);
    }
    // Had any call drawn, random would be ahead of its twin and these values would differ.
    EXPECT_EQ(random.next(), untouched.next());
}

TEST(Variation, DrawsStayWithinTheirBoundsAndReachThem) {
    editor::VariationSettings settings;
    settings.angle = 30;
    settings.scaleMin = 50;
    settings.scaleMax = 150;
    settings.hue = 20;
    settings.saturation = 10;
    settings.value = 40;
    editor::RandomSource random(9);
    double lowest = 0;
    double highest = 0;
    // Starts above the scale range's top of 1.5 so the first draw sets the minimum.
    double smallest = 2;
    double largest = 0;
    // 20000 draws make values within 0.5 degree and 0.01 of scale of each end very likely, so the
    // ends are shown to be reached, not only respected.
    for (int k = 0; k < 20000; ++k) {
        const editor::StampVariation v = editor::drawVariation(random, settings);
        ASSERT_LE(std::abs(v.turn.degrees), 30);
        ASSERT_GE(v.turn.scale, 0.5);
        ASSERT_LE(v.turn.scale, 1.5);
        ASSERT_LE(std::abs(v.shift.hue), 20);
        ASSERT_LE(std::abs(v.shift.saturation), 10);
        ASSERT_LE(std::abs(v.shift.value), 40);
        lowest = std::min(lowest, v.turn.degrees);
        highest = std::max(highest, v.turn.degrees);
        smallest = std::min(smallest, v.turn.scale);
        largest = std::max(largest, v.turn.scale);
    }
    EXPECT_LT(lowest, -29.5);
    EXPECT_GT(highest, 29.5);
    EXPECT_LT(smallest, 0.51);
    EXPECT_GT(largest, 1.49);
}

// The order of the draws is fixed: angle, scale, hue, saturation, value.
TEST(Variation, DrawsInTheDocumentedOrder) {
    editor::VariationSettings settings;
    settings.angle = 1;
    settings.scaleMin = 100;
    settings.scaleMax = 101;
    settings.hue = 2;
    settings.saturation = 3;
    settings.value = 4;
    editor::RandomSource random(12);
    editor::RandomSource expected(12);
    const editor::StampVariation v = editor::drawVariation(random, settings);
    // Angle is drawn in hundredths of a degree: below(201) gives 0..200, and minus 100 gives
    // -1.00..1.00, e.g. 150 gives 0.5.
    EXPECT_EQ(v.turn.degrees, (expected.below(201) - 100) / 100.0);
    // Scale 100..101 percent is drawn in hundredths of a percent: a draw of 50 gives (100 + 0.5) /
    // 100 = 1.005.
    EXPECT_EQ(v.turn.scale, (100 + expected.below(101) / 100.0) / 100);
    // Colour shifts are in tenths: hue 2 spans below(41) - 20 = -20..20, that is -2.0..2.0.
    EXPECT_EQ(v.shift.hue, (expected.below(41) - 20) / 10.0);
    EXPECT_EQ(v.shift.saturation, (expected.below(61) - 30) / 10.0);
    EXPECT_EQ(v.shift.value, (expected.below(81) - 40) / 10.0);
}

} // namespace
