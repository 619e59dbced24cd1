/*
 * Checks the grey or coloured value written into a mask for each stamp slot or each stamp.
 */
#include "editor/stamps/MaskValue.h"

#include <gtest/gtest.h>

using editor::Color;
using editor::MaskKind;

namespace {

// Slot k of n gets 255 * (k + 1) / n rounded half up: 1 of 2 gives 127.5, which becomes 0x80, and
// 1 of 10 gives 25.5, which becomes 0x1A. The last slot is always white.
TEST(MaskValue, SlotsSpreadOverTheGreysWithTheLastWhite) {
    struct Case {
        int slot, count;
        Color grey;
    };
    const Case cases[] = {{0, 1, 0xFFFFFF},  {0, 2, 0x808080},  {1, 2, 0xFFFFFF},
                          {0, 10, 0x1A1A1A}, {4, 10, 0x808080}, {9, 10, 0xFFFFFF}};
    for (const Case& c : cases) {
        EXPECT_EQ(editor::maskColor(MaskKind::PerSlot, c.slot, c.count, 99), c.grey)
            << "slot " << c.slot << " of " << c.count;
    }
}

TEST(MaskValue, StampsAreNumberedFromOneSoBlackStaysUnstamped) {
    EXPECT_EQ(editor::maskColor(MaskKind::PerStamp, 3, 4, 0), Color{1});
    EXPECT_EQ(editor::stampMaskColor(256), Color{0x000101}); // red 1, green 1
    EXPECT_EQ(editor::stampMaskColor(0xFFFFFE), Color{0xFFFFFF});
    // One past 0xFFFFFF wraps to 1, skipping 0, so black is never given to a stamp.
    EXPECT_EQ(editor::stampMaskColor(0xFFFFFF), Color{1});
}

} // namespace
