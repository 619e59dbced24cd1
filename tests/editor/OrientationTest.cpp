/*
 * Checks orientPiece, which writes one of eight mirrored or quarter-turned copies of a slot bitmap
 * into a piece, chosen by codes 0 to 7, and resizes the piece to fit. The cases cover a table of
 * small letter pictures, a large transpose, writing in place, an empty slot, refused codes, and
 * alpha travelling with its pixel.
 */
#include "Picture.h"

#include "editor/paint/Orientation.h"
#include "editor/raster/Bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include <stdexcept>

using editor::Bitmap;

namespace {

// The code and the letter picture the piece must show for the slot abc over def.
struct OrientCase {
    int code;
    picture::Rows expected;
};

void PrintTo(const OrientCase& c, std::ostream* os) {
    *os << "code " << c.code;
}

class OrientPiece : public ::testing::TestWithParam<OrientCase> {};

// The piece starts as 5 x 5 of another letter, so the check also proves it is resized and fully
// overwritten.
TEST_P(OrientPiece, BuildsTheOrientedPieceFromTheSlot) {
    const Bitmap slot = picture::make({"abc", "def"});
    Bitmap piece(5, 5, picture::colorOf('z'));
    editor::orientPiece(piece, slot, GetParam().code);
    EXPECT_TRUE(picture::shows(piece, GetParam().expected));
}

// Codes 0 to 3 keep the shape: as is, mirrored left-right, upside down, and both. Codes 4 to 7
// swap width and height: transposed, turned clockwise, turned counter-clockwise, and mirrored
// across the other diagonal.
INSTANTIATE_TEST_SUITE_P(
    Orientation, OrientPiece,
    ::testing::Values(OrientCase{0, {"abc", "def"}}, OrientCase{1, {"cba", "fed"}},
                      OrientCase{2, {"def", "abc"}}, OrientCase{3, {"fed", "cba"}},
                      OrientCase{4, {"ad", "be", "cf"}}, OrientCase{5, {"da", "eb", "fc"}},
                      OrientCase{6, {"cf", "be", "ad"}}, OrientCase{7, {"fc", "eb", "da"}}),
    [](const auto& info) { return "code_" + std::to_string(info.param.code); });

// Larger than one transpose tile in both directions, with ragged edges.
TEST(Orientation, TransposeCoversEveryPixelOfALargePicture) {
    // Each pixel carries its own x in the low byte and y in the next, so any misplaced pixel is
    // caught.
    Bitmap slot(70, 37);
    for (int y = 0; y < slot.height(); ++y) {
        for (int x = 0; x < slot.width(); ++x) {
            slot.setPixel(x, y, editor::Color(x | y << 8));
        }
    }
    Bitmap piece;
    // Code 4 is the transpose: piece pixel (x, y) must equal slot pixel (y, x).
    editor::orientPiece(piece, slot, 4);
    ASSERT_EQ(piece.width(), 37);
    ASSERT_EQ(piece.height(), 70);
    for (int y = 0; y < piece.height(); ++y) {
        for (int x = 0; x < piece.width(); ++x) {
            ASSERT_EQ(piece.pixel(x, y), slot.pixel(y, x)) << x << ", " << y;
        }
    }
}

// Source and destination are the same bitmap; the result must match code 5 in the table.
TEST(Orientation, PieceMayBeTheSlotItself) {
    Bitmap bitmap = picture::make({"abc", "def"});
    editor::orientPiece(bitmap, bitmap, 5);
    EXPECT_TRUE(picture::shows(bitmap, {"da", "eb", "fc"}));
}

// Width and height swap even when one of them is zero.
TEST(Orientation, EmptySlotsGiveEmptyPieces) {
    Bitmap piece(2, 2);
    editor::orientPiece(piece, Bitmap(0, 3), 7);
    EXPECT_EQ(piece.width(), 3);
    EXPECT_EQ(piece.height(), 0);
}

// A refused code must leave the piece as it was.
TEST(Orientation, CodesOutsideTheTableAreRefused) {
    Bitmap piece = picture::make({"a"});
    EXPECT_THROW(editor::orientPiece(piece, piece, -1), std::invalid_argument);
    EXPECT_THROW(editor::orientPiece(piece, piece, 8), std::invalid_argument);
    EXPECT_TRUE(picture::shows(piece, {"a"}));
}

} // namespace

// Each pixel's alpha travels with its colour under every mirror and quarter turn.
TEST(Orientation, AlphaGoesWithItsPixel) {
    // Alpha is x * 40 + y, at most 162 here, so it fits in a byte.
    Bitmap slot(5, 3);
    for (int y = 0; y < slot.height(); ++y) {
        for (int x = 0; x < slot.width(); ++x) {
            *slot.span(x, y, 1) = std::uint32_t(x * 40 + y) << 24 | std::uint32_t(x | y << 8);
        }
    }
    for (int code = 0; code < 8; ++code) {
        Bitmap piece;
        editor::orientPiece(piece, slot, code);
        for (int y = 0; y < piece.height(); ++y) {
            for (int x = 0; x < piece.width(); ++x) {
                const Bitmap::Pixel p = piece.row(y)[x];
                // The colour tells which slot pixel this was, so its alpha can be checked after
                // any orientation.
                const std::uint32_t sx = p & 0xFF;
                const std::uint32_t sy = (p >> 8) & 0xFF;
                ASSERT_EQ(p >> 24, sx * 40 + sy) << "code " << code << " at " << x << ", " << y;
            }
        }
    }
}
