/*
 * Checks placePiece and paintPart, with PaintCounter in the last two tests. placePiece centres a
 * piece of w x h on a texture point and splits it into PaintParts, each a texture corner x, y, a
 * source corner u, v and a size. A seamless placement wraps the piece around the texture edges;
 * otherwise it is clipped. paintPart then draws each part in order with a blend mode, and the
 * tables show one, two or four parts.
 */
#include "Picture.h"

#include "editor/history/PaintCounter.h"
#include "editor/paint/Placement.h"
#include "editor/raster/Bitmap.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using editor::Bitmap;
using editor::BlendMode;
using editor::PaintPart;

namespace editor {
// Defined in the editor namespace so gtest finds it for PaintPart through argument-dependent
// lookup.
void PrintTo(const PaintPart& p, std::ostream* os) {
    *os << "(x " << p.x << ", y " << p.y << ", u " << p.u << ", v " << p.v << ", " << p.w << " x "
        << p.h << ")";
}
} // namespace editor

namespace {

// Only the first count entries of parts are filled.
std::vector<PaintPart> partsOf(const editor::Placement& placement) {
    return {placement.parts.begin(), placement.parts.begin() + placement.count};
}

// Parts are painted in the order placePiece gives, so later parts blend against what earlier ones
// drew.
void place(Bitmap& texture, const Bitmap& piece, int xx, int yy, BlendMode mode, bool seamless) {
    const editor::Placement placement = editor::placePiece(
        xx, yy, piece.width(), piece.height(), texture.width(), texture.height(), seamless);
    for (const PaintPart& part : partsOf(placement)) {
        editor::paintPart(texture, piece, part, mode);
    }
}

struct PlaceCase {
    const char* name;
    int xx, yy, w, h;
    bool seamless;
    std::vector<PaintPart> parts;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
    *os << c.name;
}

class PlacePiece : public ::testing::TestWithParam<PlaceCase> {};

// All on a 256 x 256 texture.
TEST_P(PlacePiece, CutsThePieceIntoWrappedParts) {
    const PlaceCase& c = GetParam();
    EXPECT_EQ(partsOf(editor::placePiece(c.xx, c.yy, c.w, c.h, 256, 256, c.seamless)), c.parts);
}

// One case a row: the formatter would put every number on a line of its own.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Placement, PlacePiece,
    ::testing::Values(
        PlaceCase{"top_left_corner", 0, 0, 100, 80, true,
                  {{0, 0, 50, 40, 50, 40}, {206, 0, 0, 40, 50, 40},
                   {0, 216, 50, 0, 50, 40}, {206, 216, 0, 0, 50, 40}}},
        PlaceCase{"bottom_right_corner", 255, 255, 100, 80, true,
                  {{205, 215, 0, 0, 51, 41}, {0, 215, 51, 0, 49, 41},
                   {205, 0, 0, 41, 51, 39}, {0, 0, 51, 41, 49, 39}}},
        PlaceCase{"centre", 128, 128, 100, 80, true, {{78, 88, 0, 0, 100, 80}}},
        PlaceCase{"centre_not_seamless", 128, 128, 100, 80, false, {{78, 88, 0, 0, 100, 80}}},
        PlaceCase{"top_left_not_seamless", 0, 0, 100, 80, false, {{0, 0, 50, 40, 50, 40}}},
        PlaceCase{"bottom_right_not_seamless", 255, 255, 100, 80, false, {{205, 215, 0, 0, 51, 41}}},
        PlaceCase{"five_wide_uncut", 2, 128, 5, 5, true, {{0, 126, 0, 0, 5, 5}}},
        PlaceCase{"five_wide_cut_by_one", 1, 128, 5, 5, true,
                  {{0, 126, 1, 0, 4, 5}, {255, 126, 0, 0, 1, 5}}},
        PlaceCase{"wider_than_texture", 128, 128, 300, 80, true,
                  {{0, 88, 22, 0, 256, 80}, {212, 88, 0, 0, 44, 80}}},
        PlaceCase{"twice_wider_than_texture", 128, 128, 600, 80, true,
                  {{0, 88, 172, 0, 256, 80}, {-88, 88, 0, 0, 344, 80}}},
        PlaceCase{"wider_at_left_edge", 0, 128, 300, 80, true,
                  {{0, 88, 150, 0, 256, 80}, {212, 88, 0, 0, 44, 80}}},
        PlaceCase{"taller_at_top_edge", 128, 0, 80, 300, true,
                  {{88, 0, 0, 150, 80, 256}, {88, 212, 0, 0, 80, 44}}},
        PlaceCase{"empty_piece", 10, 20, 0, 0, true, {{10, 20, 0, 0, 0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(Placement, SeamlessCornerPutsTheQuartersInTheFourCorners) {
    // The 4 x 2 piece at (0, 0) has its corner at (-2, -1), so each quarter lands in a different
    // corner when seamless. When clipped, only its bottom-right quarter remains at the top left.
    const Bitmap piece = picture::make({"abcd", "efgh"});
    Bitmap seamless(6, 4);
    place(seamless, piece, 0, 0, BlendMode::Copy, true);
    EXPECT_TRUE(picture::shows(seamless, {"gh..ef", "......", "......", "cd..ab"}));

    Bitmap clipped(6, 4);
    place(clipped, piece, 0, 0, BlendMode::Copy, false);
    EXPECT_TRUE(picture::shows(clipped, {"gh....", "......", "......", "......"}));
}

// Piece pixel colours are their column numbers plus one; -1 marks a texture column left white.
Bitmap numberedRow(int width) {
    Bitmap row(width, 1);
    for (int x = 0; x < width; ++x) {
        row.setPixel(x, 0, editor::Color(x + 1));
    }
    return row;
}

// Maps each texture column back to the piece column it shows, using -1 for white.
std::vector<int> columnsShown(const Bitmap& texture) {
    std::vector<int> shown;
    for (int x = 0; x < texture.width(); ++x) {
        const editor::Color c = texture.pixel(x, 0);
        shown.push_back(c == editor::white ? -1 : int(c) - 1);
    }
    return shown;
}

// Expands (first, count) runs into column numbers; a negative first gives count white markers.
std::vector<int> columns(std::initializer_list<std::pair<int, int>> runs) {
    std::vector<int> shown;
    for (const auto& [first, count] : runs) {
        for (int k = 0; k < count; ++k) {
            shown.push_back(first < 0 ? -1 : first + k);
        }
    }
    return shown;
}

TEST(Placement, PiecesWiderThanTheTextureWrapOverThemselves) {
    Bitmap texture(256, 1);
    place(texture, numberedRow(300), 128, 0, BlendMode::Copy, true);
    EXPECT_EQ(columnsShown(texture), columns({{22, 212}, {0, 44}}));

    texture = Bitmap(256, 1);
    place(texture, numberedRow(600), 128, 0, BlendMode::Copy, true);
    // The second part of the 600-wide piece covers the whole row, so only source columns 88 to 343
    // remain visible.
    EXPECT_EQ(columnsShown(texture), columns({{88, 256}}));
}

// The main part's source runs past the piece's right edge; those texture columns keep what
// they showed.
TEST(Placement, SourcePastThePieceLeavesTheTextureAsItWas) {
    // At x 0 the 300-wide piece starts at -150, so the main part's source runs from 150 to 406 but
    // the piece ends at 300. Texture columns 150 to 211 get nothing, in Copy and in Darker alike.
    for (const BlendMode mode : {BlendMode::Copy, BlendMode::Darker}) {
        Bitmap texture(256, 1);
        place(texture, numberedRow(300), 0, 0, mode, true);
        EXPECT_EQ(columnsShown(texture), columns({{150, 150}, {-1, 62}, {0, 44}}));
    }
}

struct BlendCase {
    const char* name;
    BlendMode mode;
    editor::Color texture;
    editor::Color piece;
    editor::Color expected;
};

void PrintTo(const BlendCase& c, std::ostream* os) {
    *os << c.name;
}

class BlendPixel : public ::testing::TestWithParam<BlendCase> {};

// Darker replaces only when the piece pixel has strictly lower luminance and Lighter only when it
// has strictly higher; Copy always replaces.
TEST_P(BlendPixel, ReplacesOnlyOnStrictlyDifferentLuminance) {
    const BlendCase& c = GetParam();
    Bitmap texture(1, 1, c.texture);
    // One part covering the single pixel.
    editor::paintPart(texture, Bitmap(1, 1, c.piece), {0, 0, 0, 0, 1, 1}, c.mode);
    EXPECT_EQ(texture.pixel(0, 0), c.expected);
}

// 0x646464 and 0x656464 have the sums 10000 and 10011, both luminance 100.
INSTANTIATE_TEST_SUITE_P(
    Placement, BlendPixel,
    ::testing::Values(
        BlendCase{"darker_red_on_white", BlendMode::Darker, 0xFFFFFF, 0x0000FF, 0x0000FF},
        BlendCase{"lighter_red_on_white", BlendMode::Lighter, 0xFFFFFF, 0x0000FF, 0xFFFFFF},
        BlendCase{"lighter_green_on_red", BlendMode::Lighter, 0x0000FF, 0x00FF00, 0x00FF00},
        BlendCase{"darker_equal_zero", BlendMode::Darker, 0x000000, 0x010000, 0x000000},
        BlendCase{"lighter_equal_zero", BlendMode::Lighter, 0x000000, 0x010000, 0x000000},
        BlendCase{"darker_equal_after_division", BlendMode::Darker, 0x656464, 0x646464, 0x656464},
        BlendCase{"lighter_equal_after_division", BlendMode::Lighter, 0x646464, 0x656464, 0x646464},
        BlendCase{"copy_ignores_luminance", BlendMode::Copy, 0x000000, 0x010000, 0x010000}),
    [](const auto& info) { return std::string(info.param.name); });

// Paint 1 lays grey over all four columns; paint 2 wraps the piece's first two columns onto
// columns 2 and 3 and compares them with that grey, not with the white that was there before.
TEST(Placement, LaterPartsSeeWhatEarlierPartsPainted) {
    const editor::Color grey = 0x808080;
    const editor::Color dark = 0x303030;
    const editor::Color light = 0xC8C8C8;
    Bitmap piece(6, 1, grey);
    piece.setPixel(0, 0, dark);
    piece.setPixel(1, 0, light);
    Bitmap texture(4, 1);
    // The piece corner is at 1 - 3 = -2. Dark wraps onto column 2 and is darker than the grey
    // already there, so it replaces it; light wraps onto column 3 and is lighter, so the grey
    // stays.
    place(texture, piece, 1, 0, BlendMode::Darker, true);
    EXPECT_EQ(texture.pixel(0, 0), grey);
    EXPECT_EQ(texture.pixel(1, 0), grey);
    EXPECT_EQ(texture.pixel(2, 0), dark);
    EXPECT_EQ(texture.pixel(3, 0), grey);
}

// Each part misses: it ends before the texture, starts past it, starts past the piece, ends before
// the piece's first row, or has no width. No mode may change a pixel.
TEST(Placement, PartsOutsideBothBitmapsChangeNothing) {
    const Bitmap piece = picture::make({"ab", "cd"});
    Bitmap texture(3, 2);
    for (const PaintPart& part :
         {PaintPart{-5, 0, 0, 0, 2, 2}, PaintPart{3, 0, 0, 0, 2, 2}, PaintPart{0, 0, 2, 0, 2, 2},
          PaintPart{0, 0, 0, -2, 2, 2}, PaintPart{0, 0, 0, 0, 0, 2}}) {
        for (const BlendMode mode : {BlendMode::Copy, BlendMode::Darker, BlendMode::Lighter}) {
            editor::paintPart(texture, piece, part, mode);
        }
    }
    EXPECT_TRUE(picture::shows(texture, {"...", "..."}));
}

// In the default cadence countPaint returns true on the tenth paint and then counts again from
// zero. After 12 paints two are counted and still owe a snapshot at the end.
TEST(PaintCounter, DueOnEveryTenthPaintWhileCounting) {
    editor::PaintCounter counter;
    std::vector<int> due;
    for (int paint = 1; paint <= 12; ++paint) {
        if (counter.countPaint()) {
            due.push_back(paint);
        }
    }
    EXPECT_EQ(due, std::vector<int>{10});
    EXPECT_EQ(counter.paints(), 2);
    EXPECT_TRUE(counter.owesSnapshotAtEnd());
}

// AtEnd never reports a snapshot as due, yet always owes one at the end; restarting with
// EveryTenthPaint clears that debt.
TEST(PaintCounter, AtEndCountsNothingAndOwesTheEndSnapshot) {
    editor::PaintCounter counter;
    counter.restart(editor::SnapshotCadence::AtEnd);
    for (int paint = 0; paint < 25; ++paint) {
        EXPECT_FALSE(counter.countPaint());
    }
    EXPECT_EQ(counter.paints(), 0);
    EXPECT_TRUE(counter.owesSnapshotAtEnd());
    counter.restart(editor::SnapshotCadence::EveryTenthPaint);
    EXPECT_FALSE(counter.owesSnapshotAtEnd());
}

} // namespace
