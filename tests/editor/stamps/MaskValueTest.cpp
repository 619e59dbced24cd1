/*
 * Checks the greys a mask uses per slot and the colours it uses per stamp. For PerSlot, the last
 * argument is ignored; for PerStamp it is the stamp number. Stamp numbers are stored plus one with
 * red as the low byte: 256 becomes 257 (red 1, green 1), and 0xFFFFFF wraps to 1, so no stamp is
 * ever black.
 */
#include "editor/stamps/MaskValue.h"

#include <gtest/gtest.h>

#include <cstdint>

using editor::MaskKind;

namespace {

TEST(MaskValue, SlotsSpreadOverTheGreysWithTheLastWhite) {
    struct Case {
        int slot, count;
        std::uint32_t grey; // 0xRRGGBB
    };
    // The greys match (slot + 1) * 255 / count rounded, for example 5 * 255 / 10 = 127.5, which
    // gives 0x80. The last slot always gets 255.
    const Case cases[] = {{0, 1, 0xFFFFFF},  {0, 2, 0x808080},  {1, 2, 0xFFFFFF},
                          {0, 10, 0x1A1A1A}, {4, 10, 0x808080}, {9, 10, 0xFFFFFF}};
    for (const Case& c : cases) {
        EXPECT_EQ(editor::maskColor(MaskKind::PerSlot, c.slot, c.count, 99), editor::rgb(c.grey))
            << "slot " << c.slot << " of " << c.count;
    }
}

TEST(MaskValue, StampsAreNumberedFromOneSoBlackStaysUnstamped) {
    EXPECT_EQ(editor::maskColor(MaskKind::PerStamp, 3, 4, 0), editor::rgb(0x010000));
    EXPECT_EQ(editor::stampMaskColor(256), editor::rgb(0x010100)); // red 1, green 1
    EXPECT_EQ(editor::stampMaskColor(0xFFFFFE), editor::white);
    EXPECT_EQ(editor::stampMaskColor(0xFFFFFF), editor::rgb(0x010000));
}

} // namespace
