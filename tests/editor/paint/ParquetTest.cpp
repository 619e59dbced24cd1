/*
 * Tests tileParquet, which resizes a view to the asked size and fills it with copies of the
 * texture laid from the top-left corner. Each texture pixel gets a colour built from its own
 * coordinates, so a misplaced copy shows as a wrong pixel. The view starts as 3 x 3 black, so the
 * checks also show that it is resized and fully overwritten.
 */
#include "Picture.h"

#include "editor/paint/Parquet.h"
#include "editor/raster/Bitmap.h"

#include <gtest/gtest.h>

#include <ostream>

using editor::Bitmap;

namespace {

struct TileCase {
    const char* name;
    int tw, th, vw, vh;
};

void PrintTo(const TileCase& c, std::ostream* os) {
    *os << c.name;
}

class TileParquet : public ::testing::TestWithParam<TileCase> {};

// Every view pixel (x, y) shows texture pixel (x mod W, y mod H): tiles from (0, 0), cut at the
// right and bottom edges.
TEST_P(TileParquet, LaysCopiesSideBySideFromTheTopLeft) {
    const TileCase& c = GetParam();
    Bitmap texture(c.tw, c.th);
    for (int y = 0; y < c.th; ++y) {
        for (int x = 0; x < c.tw; ++x) {
            // x | y << 12 is unique for each pixel while widths stay below 4096, as all cases do.
            texture.setPixel(x, y, editor::Rgb(x | y << 12));
        }
    }
    Bitmap view(3, 3, editor::black);
    editor::tileParquet(view, texture, {c.vw, c.vh});
    ASSERT_EQ(view.width(), c.vw);
    ASSERT_EQ(view.height(), c.vh);
    for (int y = 0; y < c.vh; ++y) {
        for (int x = 0; x < c.vw; ++x) {
            // The modulo wraps each axis: with a texture width of 3, view column 40 shows texture
            // column 1.
            ASSERT_EQ(view.pixel(x, y), texture.pixel(x % c.tw, y % c.th)) << x << ", " << y;
        }
    }
}

// Tiles smaller than, equal to and larger than the view, one axis larger only, 1 x 1, odd sizes
// that cut the last tile, and an empty view.
INSTANTIATE_TEST_SUITE_P(Parquet, TileParquet,
                         ::testing::Values(TileCase{"four_by_three", 256, 256, 900, 700},
                                           TileCase{"same_size", 900, 700, 900, 700},
                                           TileCase{"larger_than_view", 1000, 800, 900, 700},
                                           TileCase{"wider_but_lower", 1000, 300, 900, 700},
                                           TileCase{"one_pixel", 1, 1, 37, 23},
                                           TileCase{"odd_sizes", 3, 5, 41, 29},
                                           TileCase{"empty_view", 4, 4, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Parquet, TextureWithAZeroSideLeavesTheViewWhite) {
    // With nothing to repeat, the view is still resized to 3 x 2, but all of it is white, as the
    // rows of dots expect.
    for (const Bitmap& texture : {Bitmap(0, 5), Bitmap(5, 0)}) {
        Bitmap view(2, 2, editor::black);
        editor::tileParquet(view, texture, {3, 2});
        EXPECT_TRUE(picture::shows(view, {"...", "..."}));
    }
}

} // namespace
