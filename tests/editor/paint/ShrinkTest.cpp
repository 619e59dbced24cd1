/*
 * Tests four operations. Shrink averages each block of pixels into one. Shrink-area refreshes part
 * of a shrunk copy. Rolling shifts pixels with wraparound. A session's offset by half undoes in
 * single steps.
 */
#include "Picture.h"

#include "editor/paint/Roll.h"
#include "editor/paint/Shrink.h"
#include "editor/session/TextureSession.h"

#include <gtest/gtest.h>

#include <memory>

using editor::Bitmap;

namespace {

TEST(Shrink, EachPixelIsTheRoundedMeanOfItsBlockAndTheEdgeAveragesWhatThereIs) {
    Bitmap picture(5, 2, editor::black);
    picture.setPixel(0, 0, editor::white);
    picture.setPixel(1, 1, editor::rgb(0x010000)); // red 1 among three zeros rounds down
    picture.setPixel(4, 0, editor::rgb(0xFF0000));
    picture.setPixel(4, 1, editor::rgb(0x000000));
    Bitmap shrunk;
    // Width 5 over a factor of 2 gives 3 columns, so the last one is a partial block; height 2
    // gives 1 row.
    editor::shrink(shrunk, picture, 2);
    ASSERT_EQ(shrunk.width(), 3);
    ASSERT_EQ(shrunk.height(), 1);
    EXPECT_EQ(shrunk.pixel(0, 0),
              editor::rgb(0x404040)); // (255 + 1) / 4 = 64, the others 255 / 4 -> 64
    EXPECT_EQ(shrunk.pixel(1, 0), editor::black);
    EXPECT_EQ(shrunk.pixel(2, 0),
              editor::rgb(0x800000)); // a 1 x 2 block: (255 + 0) / 2 rounds to 128
}

TEST(Shrink, RefreshingAnAreaMatchesShrinkingAnew) {
    Bitmap picture(64, 48, editor::white);
    Bitmap shrunk;
    editor::shrink(shrunk, picture, 8);
    picture.setBrushColor(editor::rgb(0x563412));
    picture.fillRect({10, 5, 30, 21});
    // All four numbers of the rect miss the multiples of 8, so blocks cut by its edges must be
    // redone too.
    editor::shrinkArea(shrunk, picture, 8, {10, 5, 30, 21});
    Bitmap fresh;
    editor::shrink(fresh, picture, 8);
    EXPECT_EQ(shrunk, fresh);
}

TEST(Roll, PixelsLeavingAnEdgeComeBackAtTheOther) {
    const Bitmap b = picture::make({"r...", "....", "...b"});
    // r at (0,0) moves right and up, wrapping to row 2; b at (3,2) wraps from column 4 to column
    // 0.
    EXPECT_TRUE(picture::shows(editor::rolled(b, {1, -1}), {"....", "b...", ".r.."}));
}

TEST(OffsetByHalf, TwiceGivesBackTheSameBytesAndEachIsOneUndoableStep) {
    editor::TextureSession session;
    session.resize({6, 4});
    session.keepHistory(std::make_unique<editor::UndoRing>(100));
    session.recordSnapshot();
    session.editTexture([](Bitmap& t) {
        t = picture::make({"r.....", "......", "....b.", "#....."});
    });
    const Bitmap before = session.texture();
    // Half of 6 by 4 is 3 by 2: b at (4,2) wraps to (1,0).
    session.offsetByHalf();
    EXPECT_TRUE(picture::shows(session.texture(), {".b....", "...#..", "...r..", "......"}));
    EXPECT_EQ(session.history()->count(), 2);
    // With both sides even, two half shifts make a full roll.
    session.offsetByHalf();
    EXPECT_EQ(session.texture(), before);
    session.undo();
    EXPECT_TRUE(picture::shows(session.texture(), {".b....", "...#..", "...r..", "......"}));
}

} // namespace
