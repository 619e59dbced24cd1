/*
 * Tests editor::Bitmap through small pictures written as rows of letters, one letter per pixel,
 * with '.' for white. It covers resizing and the colour of new pixels, refused sizes, clipped and
 * mirrored fills and copies, and copies within one bitmap. It also checks the alignment of pixel
 * storage, the stored pixel format, and which 128 x 128 tiles each operation marks as written.
 * Each parameterised case carries a name that gtest prints and uses as the test name.
 */
#include "Picture.h"

#include "editor/paint/Placement.h"
#include "editor/raster/Bitmap.h"
#include "editor/raster/TileGrid.h"

#include <gtest/gtest.h>

#include <ostream>

#include <climits>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

using editor::Bitmap;
using editor::Rect;

namespace {

struct ResizeCase {
    const char* name;
    std::function<void(Bitmap&)> resize;
    picture::Rows expected;
};

// Makes gtest print a failing case by its name instead of dumping its bytes.
void PrintTo(const ResizeCase& c, std::ostream* os) {
    *os << c.name;
}

class Resize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(Resize, KeepsCommonPixelsAndFillsNewOnesWithTheBrush) {
    // New pixels take the brush colour, here r, and pixels common to both sizes keep their places.
    Bitmap bitmap = picture::make({"ab", "cd"});
    bitmap.setBrushColor(picture::colorOf('r'));
    GetParam().resize(bitmap);
    EXPECT_TRUE(picture::shows(bitmap, GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Bitmap, Resize,
    ::testing::Values(
        ResizeCase{"wider", [](Bitmap& b) { b.setWidth(3); }, {"abr", "cdr"}},
        ResizeCase{"higher", [](Bitmap& b) { b.setHeight(3); }, {"ab", "cd", "rr"}},
        ResizeCase{"narrower", [](Bitmap& b) { b.setWidth(1); }, {"a", "c"}},
        ResizeCase{"lower", [](Bitmap& b) { b.setHeight(1); }, {"ab"}},
        ResizeCase{"wider_and_lower", [](Bitmap& b) { b.setSize(3, 1); }, {"abr"}},
        ResizeCase{"narrower_and_higher", [](Bitmap& b) { b.setSize(1, 3); }, {"a", "c", "r"}},
        ResizeCase{"zero_width_drops_pixels",
                   [](Bitmap& b) {
                       // Width 0 throws away every pixel, so growing back fills the whole picture
                       // with the brush.
                       b.setWidth(0);
                       b.setWidth(2);
                   },
                   {"rr", "rr"}},
        ResizeCase{"zero_height_drops_pixels",
                   [](Bitmap& b) {
                       b.setHeight(0);
                       b.setHeight(1);
                   },
                   {"rr"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Bitmap, FreshBitmapsGrowInWhiteWhateverTheirFill) {
    Bitmap grown;
    grown.setWidth(2);
    grown.setHeight(1);
    EXPECT_TRUE(picture::shows(grown, {".."}));

    // The fill given to the constructor colours the first pixel but does not become the brush: the
    // added column is white.
    Bitmap filled(1, 1, picture::colorOf('r'));
    filled.setWidth(2);
    EXPECT_TRUE(picture::shows(filled, {"r."}));
}

TEST(Bitmap, RefusedSizesThrowAndChangeNothing) {
    Bitmap bitmap = picture::make({"ab"});
    EXPECT_THROW(bitmap.setWidth(-1), std::invalid_argument);
    EXPECT_THROW(bitmap.setHeight(-1), std::invalid_argument);
    // Negative sizes raise invalid_argument, sizes too large to store raise length_error, and
    // neither touches the pixels.
    EXPECT_THROW(bitmap.setSize(INT_MAX, INT_MAX), std::length_error);
    EXPECT_TRUE(picture::shows(bitmap, {"ab"}));
    EXPECT_THROW(Bitmap(-1, 2), std::invalid_argument);
}

TEST(Bitmap, DroppingRowsKeepsTheOthersWhereTheyLie) {
    Bitmap picture = Bitmap::unfilled(2, 3);
    picture.fillRect({0, 0, 2, 3});
    picture.setPixel(1, 1, picture::colorOf('r'));
    const Bitmap::Pixel* before = picture.data();
    picture.dropRowsBelow(2);
    EXPECT_EQ(picture.height(), 2);
    // Dropping rows keeps the pixel buffer where it is, so the remaining rows are not moved or
    // copied.
    EXPECT_EQ(std::as_const(picture).data(), before);
    EXPECT_TRUE(picture::shows(picture, {"..", ".r"}));
    // Rows can only be dropped: a count above the current height or below zero throws, and the
    // height stays 2.
    EXPECT_THROW(picture.dropRowsBelow(3), std::invalid_argument);
    EXPECT_THROW(picture.dropRowsBelow(-1), std::invalid_argument);
    EXPECT_EQ(picture.height(), 2);
}

TEST(Bitmap, PixelsOutsideReadBlackAndIgnoreWrites) {
    Bitmap bitmap = picture::make({"ab"});
    // Each point lies just outside one edge: reads give black and writes are ignored.
    for (const auto& [x, y] : {std::pair{-1, 0}, {2, 0}, {0, -1}, {0, 1}}) {
        EXPECT_EQ(bitmap.pixel(x, y), editor::black);
        bitmap.setPixel(x, y, picture::colorOf('z'));
    }
    EXPECT_TRUE(picture::shows(bitmap, {"ab"}));
}

TEST(Bitmap, FillRectIsClippedAndTakesEitherCornerOrder) {
    Bitmap bitmap(4, 3);
    bitmap.setBrushColor(picture::colorOf('r'));
    // Rectangles are left, top, right, bottom, with right and bottom excluded: {-1, 1, 2, 5} clips
    // to columns 0 to 1 and rows 1 to 2.
    bitmap.fillRect({-1, 1, 2, 5});
    bitmap.setBrushColor(picture::colorOf('g'));
    // Corners in reverse order are sorted first: {4, 1, 3, 0} becomes column 3 of row 0, the
    // single g.
    bitmap.fillRect({4, 1, 3, 0});
    EXPECT_TRUE(picture::shows(bitmap, {"...g", "rr..", "rr.."}));
    EXPECT_EQ(bitmap.brushColor(), picture::colorOf('g'));
}

struct CopyCase {
    const char* name;
    Rect dest;
    Rect source;
    picture::Rows expected;
};

void PrintTo(const CopyCase& c, std::ostream* os) {
    *os << c.name;
}

class CopyRect : public ::testing::TestWithParam<CopyCase> {};

TEST_P(CopyRect, CopiesMirrorsAndClips) {
    const Bitmap source = picture::make({"abc", "def"});
    Bitmap dest(4, 3);
    // Copies the given source rectangle onto the first rectangle in dest; the two rectangles must
    // have the same size.
    dest.copyRect(GetParam().dest, source, GetParam().source);
    EXPECT_TRUE(picture::shows(dest, GetParam().expected));
}

// A rectangle given right to left or bottom to top mirrors the copy on that axis, and when both
// rectangles are reversed the mirrorings cancel. In mirrored_cut_at_dest_right the destination
// spans columns 2 to 4 reversed, so c lands on 2, b on 3, and a falls on column 4, outside the
// 4-wide dest, and is dropped.
INSTANTIATE_TEST_SUITE_P(
    Bitmap, CopyRect,
    ::testing::Values(
        CopyCase{"plain", {1, 1, 4, 3}, {0, 0, 3, 2}, {"....", ".abc", ".def"}},
        CopyCase{"left_right", {4, 1, 1, 3}, {0, 0, 3, 2}, {"....", ".cba", ".fed"}},
        CopyCase{"top_bottom", {1, 3, 4, 1}, {0, 0, 3, 2}, {"....", ".def", ".abc"}},
        CopyCase{"both_ways", {4, 3, 1, 1}, {0, 0, 3, 2}, {"....", ".fed", ".cba"}},
        CopyCase{"source_given_backwards", {1, 1, 4, 3}, {3, 0, 0, 2}, {"....", ".cba", ".fed"}},
        CopyCase{"both_backwards_cancel", {4, 1, 1, 3}, {3, 0, 0, 2}, {"....", ".abc", ".def"}},
        CopyCase{"cut_at_dest_right", {2, 0, 5, 2}, {0, 0, 3, 2}, {"..ab", "..de", "...."}},
        CopyCase{
            "mirrored_cut_at_dest_right", {5, 0, 2, 2}, {0, 0, 3, 2}, {"..cb", "..fe", "...."}},
        CopyCase{
            "mirrored_cut_at_dest_left", {2, 0, -1, 2}, {0, 0, 3, 2}, {"ba..", "ed..", "...."}},
        CopyCase{
            "mirrored_cut_at_source_left", {4, 0, 1, 2}, {-1, 0, 2, 2}, {".ba.", ".ed.", "...."}},
        CopyCase{
            "mirrored_cut_at_source_bottom", {0, 3, 3, 0}, {0, 0, 3, 3}, {"....", "def.", "abc."}},
        CopyCase{"all_outside", {10, 10, 13, 12}, {0, 0, 3, 2}, {"....", "....", "...."}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Bitmap, CopyRectRefusesRectanglesOfDifferentSizes) {
    const Bitmap source = picture::make({"abc"});
    Bitmap dest(4, 1);
    // The widths differ in the first call (2 and 3), the heights in the second (2 and 1).
    EXPECT_THROW(dest.copyRect({0, 0, 2, 1}, source, {0, 0, 3, 1}), std::invalid_argument);
    EXPECT_THROW(dest.copyRect({0, 0, 3, 2}, source, {0, 0, 3, 1}), std::invalid_argument);
}

struct OverlapCase {
    const char* name;
    picture::Rows start;
    Rect dest;
    Rect source;
    picture::Rows expected;
};

void PrintTo(const OverlapCase& c, std::ostream* os) {
    *os << c.name;
}

class OverlappingCopy : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(OverlappingCopy, ReadsTheSourceWholeFirst) {
    Bitmap bitmap = picture::make(GetParam().start);
    // Source and destination are the same bitmap, so the copy must read the whole source rectangle
    // before it writes.
    bitmap.copyRect(GetParam().dest, bitmap, GetParam().source);
    EXPECT_TRUE(picture::shows(bitmap, GetParam().expected));
}

// In right, abcd shifted one column right gives aabc, not the aaaa that copying pixel by pixel
// from the left would give. In mirror_shifted, abc is written reversed into columns 1 to 3 of
// abcde, giving acbae.
INSTANTIATE_TEST_SUITE_P(
    Bitmap, OverlappingCopy,
    ::testing::Values(
        OverlapCase{"right", {"abcd"}, {1, 0, 4, 1}, {0, 0, 3, 1}, {"aabc"}},
        OverlapCase{"left", {"abcd"}, {0, 0, 3, 1}, {1, 0, 4, 1}, {"bcdd"}},
        OverlapCase{"down", {"a", "b", "c", "d"}, {0, 1, 1, 4}, {0, 0, 1, 3}, {"a", "a", "b", "c"}},
        OverlapCase{"up", {"a", "b", "c", "d"}, {0, 0, 1, 3}, {0, 1, 1, 4}, {"b", "c", "d", "d"}},
        OverlapCase{
            "diagonal", {"ab.", "cd.", "..."}, {1, 1, 3, 3}, {0, 0, 2, 2}, {"ab.", "cab", ".cd"}},
        OverlapCase{"mirror_in_place", {"abcd"}, {4, 0, 0, 1}, {0, 0, 4, 1}, {"dcba"}},
        OverlapCase{"mirror_shifted", {"abcde"}, {4, 0, 1, 1}, {0, 0, 3, 1}, {"acbae"}},
        OverlapCase{"flip_shifted",
                    {"a", "b", "c", "d"},
                    {0, 4, 1, 1},
                    {0, 0, 1, 3},
                    {"a", "c", "b", "a"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Bitmap, CopiesAreIndependent) {
    const Bitmap original = picture::make({"ab"});
    Bitmap copy = original;
    copy.setPixel(0, 0, picture::colorOf('z'));
    // A copy owns its pixels: writing to it leaves the original as it was.
    EXPECT_TRUE(picture::shows(original, {"ab"}));
}

TEST(Bitmap, CopyFromTakesSizeAndPixelsButKeepsTheBrush) {
    Bitmap target(1, 1);
    target.setBrushColor(picture::colorOf('r'));
    target.copyFrom(picture::make({"ab", "cd"}));
    // Widening shows that the brush was kept: the new column is r, not white.
    target.setWidth(3);
    EXPECT_TRUE(picture::shows(target, {"abr", "cdr"}));
}

// Pictures of the same size made one after the other must not lie 16 bytes apart modulo
// 4 KiB, where copying one into the other runs many times slower.
TEST(Bitmap, PixelsStartOnACacheLineHoweverTheyAreMade) {
    const auto onLine = [](const Bitmap& b) {
        // The address must be a multiple of 64, the cache line size this test checks.
        return reinterpret_cast<std::uintptr_t>(b.data()) % 64 == 0;
    };
    std::vector<Bitmap> made;
    // Each size appears twice, so two bitmaps of the same size made one after the other are both
    // checked.
    for (int side : {1, 3, 64, 64, 128, 128}) {
        made.emplace_back(side, side);
        EXPECT_TRUE(onLine(made.back())) << side;
    }
    Bitmap piece;
    piece.copyFrom(made[2]);
    EXPECT_TRUE(onLine(piece));
    // The alignment must survive copyFrom and a resize as well.
    piece.setSize(65, 3);
    EXPECT_TRUE(onLine(piece));
}

TEST(Bitmap, StoresPixelsForDisplayAndSpeaksColorAtItsEdge) {
    Bitmap bitmap(1, 1);
    bitmap.setPixel(0, 0, 0x123456);
    // The colour 0x123456 is stored with its three bytes reversed and 0xFF above them, while
    // pixel() gives the colour back as written.
    EXPECT_EQ(bitmap.data()[0], 0xFF563412u);
    EXPECT_EQ(bitmap.pixel(0, 0), 0x123456u);
}

// Tiles are 128 x 128: a 400 x 260 bitmap has 4 x 3 of them, numbered row by row.
struct WriteCase {
    const char* name;
    std::function<void(Bitmap&)> write;
    std::vector<int> written;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.name;
}

// Pins the tile side so that the tile numbers in the cases below stay right.
static_assert(editor::kTileSide == 128);

std::vector<int> writtenTiles(const Bitmap& bitmap) {
    std::vector<int> tiles;
    // 12 is the 4 x 3 tiles of the 400 x 260 bitmap used below: 400 / 128 rounds up to 4 columns
    // and 260 / 128 rounds up to 3 rows.
    for (int t = 0; t < 12; ++t) {
        if (bitmap.writtenTiles().written(t)) {
            tiles.push_back(t);
        }
    }
    return tiles;
}

class WriteMarks : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteMarks, ExactlyTheTilesWritten) {
    Bitmap bitmap(400, 260);
    // Starts each case with no tiles marked, so only the case's own writes count.
    bitmap.forgetWrites();
    GetParam().write(bitmap);
    EXPECT_EQ(writtenTiles(bitmap), GetParam().written);
}

const std::vector<int> kAllTiles = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

// A tile's number is its row times 4 plus its column. fill_across_a_corner covers x and y from 120
// to 139, which are tiles 0, 1, 4 and 5. fill_clipped starts at (390, 256), column 3 and row 2,
// which is tile 11. blend_stamp lands at (260, 140), column 2 and row 1, which is tile 6. Reads
// and const access mark nothing; non-const row, rows, span and data mark the tiles they could
// write; resizing or replacing the pixels marks every tile; copying within the bitmap marks only
// the destination.
INSTANTIATE_TEST_SUITE_P(
    Bitmap, WriteMarks,
    ::testing::Values(
        WriteCase{"reads",
                  [](Bitmap& b) {
                      EXPECT_EQ(b.pixel(140, 20), editor::white);
                      EXPECT_EQ(std::as_const(b).row(130)[0], Bitmap::toPixel(editor::white));
                  },
                  {}},
        WriteCase{"pixel", [](Bitmap& b) { b.setPixel(140, 20, 0); }, {1}},
        WriteCase{"pixel_outside", [](Bitmap& b) { b.setPixel(400, 20, 0); }, {}},
        WriteCase{"fill_across_a_corner",
                  [](Bitmap& b) {
                      b.fillRect({120, 120, 140, 140});
                  },
                  {0, 1, 4, 5}},
        WriteCase{"fill_clipped",
                  [](Bitmap& b) {
                      b.fillRect({390, 256, 600, 600});
                  },
                  {11}},
        WriteCase{"copy_onto_itself",
                  [](Bitmap& b) {
                      b.copyRect({399, 259, 387, 256}, b, {0, 0, 12, 3});
                  },
                  {11}},
        WriteCase{"copy_from_another",
                  [](Bitmap& b) {
                      b.copyRect({0, 128, 128, 256}, Bitmap(128, 128), {0, 0, 128, 128});
                  },
                  {4}},
        WriteCase{"blend_stamp",
                  [](Bitmap& b) {
                      editor::paintPart(b, Bitmap(20, 20), {260, 140, 0, 0, 20, 20},
                                        editor::BlendMode::Darker);
                  },
                  {6}},
        WriteCase{"row", [](Bitmap& b) { b.row(130); }, {4, 5, 6, 7}},
        WriteCase{"rows", [](Bitmap& b) { b.rows(127, 2); }, {0, 1, 2, 3, 4, 5, 6, 7}},
        WriteCase{"span", [](Bitmap& b) { b.span(255, 259, 2); }, {9, 10}},
        WriteCase{"all_pixels", [](Bitmap& b) { b.data(); }, kAllTiles},
        WriteCase{"resize", [](Bitmap& b) { b.setSize(420, 260); }, kAllTiles},
        WriteCase{"same_size", [](Bitmap& b) { b.setSize(400, 260); }, {}},
        WriteCase{"copy_from", [](Bitmap& b) { b.copyFrom(Bitmap(400, 260)); }, kAllTiles},
        WriteCase{"assigned", [](Bitmap& b) { b = Bitmap(400, 260); }, kAllTiles}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Bitmap, CopiesCarryMarksAndTokenMovesLeaveNothing) {
    Bitmap bitmap(400, 260);
    // The token returned by forgetWrites identifies the current set of marks.
    const auto token = bitmap.forgetWrites();
    bitmap.setPixel(0, 0, 0);
    const Bitmap copy = bitmap;
    // A copy carries both the token and the tile marks.
    EXPECT_EQ(copy.writtenTiles().token(), token);
    EXPECT_EQ(writtenTiles(copy), std::vector<int>{0});

    Bitmap moved = std::move(bitmap);
    EXPECT_EQ(moved.writtenTiles().token(), token);
    // The moved-from bitmap is left empty and holds a token of its own.
    EXPECT_EQ(bitmap.width(), 0);
    EXPECT_EQ(bitmap.height(), 0);
    EXPECT_NE(bitmap.writtenTiles().token(), token);
    // A fresh forgetWrites hands out a token different from the earlier one.
    EXPECT_NE(moved.forgetWrites(), token);
}

} // namespace
