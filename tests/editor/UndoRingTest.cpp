/*
 * Checks UndoRing step by step: its index, top and count, and the pictures undo and redo show for
 * plain histories, pushes after undos, and wrapping past capacity. Further tests check the tile
 * store: a push grows the history only by the tiles whose content changed, undo and redo give back
 * pixels and size across resizes, a byte budget drops the oldest entries first, and spare buffers
 * stay bounded and are given back. Ring pairs an UndoRing with a texture that each push fills with
 * one colour, so the snapshot shown is read from pixel (0, 0). run and operator+ build the
 * expected sequences of colours.
 */
#include "editor/history/UndoRing.h"
#include "editor/raster/Bitmap.h"
#include "editor/raster/TileGrid.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

using editor::Bitmap;
using editor::Color;

namespace {

// Snapshot Sk is a texture of colour k, 1 x 1 unless a test asks for more; N, the push after
// undos, is kNew.
constexpr Color kNew = 0xABCDEF;

struct Ring {
    // Defaults: 100 entries, no byte limit and a 1 × 1 texture.
    explicit Ring(int capacity = 100, std::size_t budget = std::numeric_limits<std::size_t>::max(),
                  int side = 1)
        : ring(capacity, budget), texture(side, side) {}

    editor::UndoRing ring;
    Bitmap texture;

    void push(Color c) {
        texture.setBrushColor(c);
        texture.fillRect({0, 0, texture.width(), texture.height()});
        ring.push(texture);
    }
    void pushSnapshots(int first, int last) {
        for (Color k = Color(first); k <= Color(last); ++k) {
            push(k);
        }
    }
    // The colours shown by `steps` undos (or, with steps < 0, by undos until one is refused).
    std::vector<Color> undo(int steps = -1) { return walk(steps, &editor::UndoRing::undo); }
    std::vector<Color> redo(int steps = -1) { return walk(steps, &editor::UndoRing::redo); }
    void expectState(int idx, int top, int cnt) const {
        EXPECT_EQ(ring.index(), idx);
        EXPECT_EQ(ring.top(), top);
        EXPECT_EQ(ring.count(), cnt);
    }

private:
    // The ring steps through a member pointer, so undo and redo share one loop; with a positive
    // count any refusal before it is reached fails the test.
    std::vector<Color> walk(int steps, bool (editor::UndoRing::*step)(Bitmap&)) {
        std::vector<Color> shown;
        while (steps < 0 || int(shown.size()) < steps) {
            if (!(ring.*step)(texture)) {
                EXPECT_LT(steps, 0) << "refused after " << shown.size() << " steps";
                break;
            }
            shown.push_back(texture.pixel(0, 0));
        }
        return shown;
    }
};

// Snapshots from..to, counting up or down, both ends included.
std::vector<Color> run(int from, int to) {
    // run(4, 0) gives 4, 3, 2, 1, 0; run(3, 3) gives just 3.
    const int step = from <= to ? 1 : -1;
    std::vector<Color> colours;
    for (int k = from; k != to + step; k += step) {
        colours.push_back(Color(k));
    }
    return colours;
}

std::vector<Color> operator+(std::vector<Color> a, const std::vector<Color>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One push gives index 0, top 0, count 1; neither undo nor redo moves, and the texture keeps
// colour 0.
TEST(UndoRing, StartUpRefusesBothSteps) {
    Ring r;
    r.push(0);
    r.expectState(0, 0, 1);
    EXPECT_EQ(r.undo(), std::vector<Color>{});
    EXPECT_EQ(r.redo(), std::vector<Color>{});
    EXPECT_EQ(r.texture.pixel(0, 0), 0u);
}

// Undo shows 4 down to 0, since 5 is already shown; redo climbs back to 5.
TEST(UndoRing, PlainHistory) {
    Ring r;
    r.pushSnapshots(0, 5);
    r.expectState(5, 5, 6);
    EXPECT_EQ(r.undo(), run(4, 0));
    EXPECT_EQ(r.redo(), run(1, 5));
}

TEST(UndoRing, PushAfterTwoUndos) {
    Ring r;
    r.pushSnapshots(0, 5);
    EXPECT_EQ(r.undo(2), run(4, 3));
    r.push(kNew);
    r.expectState(4, 4, 6);
    // N overwrote entry 4 while count stays 6, so the old 5 is still held: undo goes 3 down to 0
    // and then reaches 5.
    EXPECT_EQ(r.undo(), run(3, 0) + std::vector<Color>{5});
    // From 5, redo walks 0 to 3 and then shows N.
    EXPECT_EQ(r.redo(), run(0, 3) + std::vector<Color>{kNew});
}

TEST(UndoRing, PushAfterUndoingToTheOldest) {
    Ring r;
    r.pushSnapshots(0, 5);
    EXPECT_EQ(r.undo(5), run(4, 0));
    r.push(kNew);
    // Pushing N after undoing to 0 puts it at index 1; undo shows 0 and then the old entries 5
    // down to 2.
    r.expectState(1, 1, 6);
    EXPECT_EQ(r.undo(), std::vector<Color>{0} + run(5, 2));
}

TEST(UndoRing, WrapAround) {
    Ring r;
    r.pushSnapshots(0, 100);
    // The 101st push overwrote entry 0, so index is 0 and count stays at 100.
    r.expectState(0, 0, 100);
    // Snapshot 0 is gone: undo goes 99 down to 1.
    EXPECT_EQ(r.undo(), run(99, 1));
}

TEST(UndoRing, WrapAroundThenPushAfterUndos) {
    Ring r;
    r.pushSnapshots(0, 100);
    EXPECT_EQ(r.undo(3), run(99, 97));
    r.push(kNew);
    r.expectState(98, 98, 100);
    // N replaced 98; undo goes 97 down to 1, then reaches 100 in entry 0 and 99 in entry 99.
    EXPECT_EQ(r.undo(), (run(97, 1) + std::vector<Color>{100, 99}));
}

TEST(UndoRing, RestoreGivesBackSizeAndPixels) {
    editor::UndoRing ring;
    Bitmap texture(256, 256, 0x123456);
    const Bitmap first = texture;
    ring.push(texture);
    texture = Bitmap(300, 200, 0x654321);
    const Bitmap second = texture;
    ring.push(texture);

    // Undo must bring back the 256 × 256 size as well as the colour.
    ASSERT_TRUE(ring.undo(texture));
    EXPECT_EQ(texture, first);
    ASSERT_TRUE(ring.redo(texture));
    EXPECT_EQ(texture, second);
}

TEST(UndoRing, SnapshotsDoNotFollowTheTexture) {
    editor::UndoRing ring;
    Bitmap texture(2, 1, 0x111111);
    ring.push(texture);
    texture.setPixel(0, 0, 0x222222);
    ring.push(texture);
    // Entry 0 keeps the pixel as pushed after the texture changed.
    EXPECT_EQ(ring.entry(0).pixel(0, 0), 0x111111u);
}

TEST(UndoRing, StepsBeforeTheFirstPushAreRefused) {
    editor::UndoRing ring;
    Bitmap texture(1, 1);
    EXPECT_FALSE(ring.undo(texture));
    EXPECT_FALSE(ring.redo(texture));
    // A capacity of 0 is refused with std::invalid_argument.
    EXPECT_THROW(editor::UndoRing(0), std::invalid_argument);
}

constexpr int kTile = editor::kTileSide;
constexpr std::size_t kTileBytes = std::size_t(kTile) * kTile * sizeof(Bitmap::Pixel);

// mt19937 with a fixed seed: equal seeds give equal bitmaps, as the test of an equal texture
// relies on.
Bitmap noise(int width, int height, unsigned seed) {
    Bitmap bitmap(width, height);
    std::mt19937 random(seed);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap.setPixel(x, y, random() & 0xFFFFFF);
        }
    }
    return bitmap;
}

// The bytes the history grows by when `change` is followed by a push.
template <typename Change>
std::size_t growth(editor::UndoRing& ring, Bitmap& texture, Change change) {
    // bytes() before and after one change and push; the difference is what that push stored.
    const std::size_t before = ring.bytes();
    change();
    ring.push(texture);
    return ring.bytes() - before;
}

TEST(UndoRingTiles, PushStoresOnlyTheTilesThatChanged) {
    editor::UndoRing ring;
    Bitmap texture = noise(256, 256, 1);
    ring.push(texture);
    const Color old = texture.pixel(100, 100);

    // Neither no change nor a pixel written and put back adds a tile, so tiles are compared by
    // content, not by writes.
    EXPECT_LT(growth(ring, texture, [] {}), kTileBytes);
    EXPECT_LT(growth(ring, texture,
                     [&] {
                         texture.setPixel(100, 100, kNew);
                         texture.setPixel(100, 100, old);
                     }),
              kTileBytes);

    // One changed pixel stores one tile, plus less than a tile of bookkeeping.
    const std::size_t onePixel = growth(ring, texture, [&] { texture.setPixel(200, 3, kNew); });
    EXPECT_GE(onePixel, kTileBytes);
    EXPECT_LT(onePixel, 2 * kTileBytes);

    // A 64 × 64 square centred on a tile corner touches four tiles.
    const std::size_t stamp = growth(ring, texture, [&] {
        texture.copyRect({kTile - 32, kTile - 32, kTile + 32, kTile + 32}, noise(64, 64, 2),
                         {0, 0, 64, 64});
    });
    EXPECT_GE(stamp, 4 * kTileBytes);
    EXPECT_LT(stamp, 5 * kTileBytes);
}

TEST(UndoRingTiles, ATextureReplacedByAnEqualOneStoresNoTile) {
    editor::UndoRing ring;
    Bitmap texture = noise(256, 256, 1);
    ring.push(texture);
    // A new bitmap with the same content stores no tile.
    EXPECT_LT(growth(ring, texture, [&] { texture = noise(256, 256, 1); }), kTileBytes);
}

// Changes made after the last push are written back too, though the two entries share the
// tiles they lie in.
TEST(UndoRingTiles, UndoAlsoTakesBackChangesNotPushed) {
    editor::UndoRing ring;
    Bitmap texture = noise(200, 130, 1);
    const Bitmap first = texture;
    ring.push(texture);
    texture.setPixel(10, 10, kNew);
    const Bitmap second = texture;
    ring.push(texture);
    texture.setPixel(150, 100, kNew);
    // Changes after the last push, one inside a tile the entries share, then the whole picture
    // overwritten.
    texture.copyRect({0, 0, 200, 130}, noise(200, 130, 3), {0, 0, 200, 130});

    ASSERT_TRUE(ring.undo(texture));
    EXPECT_EQ(texture, first);
    // Another change that was never pushed, which redo must overwrite too.
    texture.setPixel(199, 129, kNew);
    ASSERT_TRUE(ring.redo(texture));
    EXPECT_EQ(texture, second);
}

struct SizeCase {
    int fromWidth;
    int fromHeight;
    int toWidth;
    int toHeight;
};

class RestoreAcrossSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(RestoreAcrossSizes, GivesBackSizeAndPixels) {
    const SizeCase c = GetParam();
    editor::UndoRing ring;
    Bitmap texture = noise(c.fromWidth, c.fromHeight, 1);
    const Bitmap first = texture;
    ring.push(texture);
    texture.setSize(c.toWidth, c.toHeight);
    texture.setPixel(c.toWidth - 1, c.toHeight - 1, kNew);
    const Bitmap second = texture;
    ring.push(texture);

    // A second undo and redo pass checks that giving back a picture left the stored entries
    // unchanged.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(ring.undo(texture));
        EXPECT_EQ(texture, first);
        ASSERT_TRUE(ring.redo(texture));
        EXPECT_EQ(texture, second);
    }
}

INSTANTIATE_TEST_SUITE_P(UndoRingTiles, RestoreAcrossSizes,
                         ::testing::Values(SizeCase{130, 70, 200, 100}, SizeCase{200, 100, 64, 64},
                                           SizeCase{130, 70, 0, 70}, SizeCase{130, 70, 130, 0},
                                           SizeCase{0, 0, 130, 70}),
                         [](const auto& info) {
                             const SizeCase& c = info.param;
                             return std::to_string(c.fromWidth) + "x" +
                                    std::to_string(c.fromHeight) + "_to_" +
                                    std::to_string(c.toWidth) + "x" + std::to_string(c.toHeight);
                         });

// Every snapshot of its own colour takes four tiles.
constexpr int kSide = 2 * kTile;
// Snapshots 2 × 2 tiles on a side each fill four tiles.
constexpr std::size_t kEntryBytes = 4 * kTileBytes;

TEST(UndoRingBudget, DropsTheOldestEntriesFirst) {
    // A budget of 3.5 entries holds 9, 8 and 7 after ten pushes: undo shows 8 and 7 and stops, and
    // entry 6 reads 0 wide.
    const std::size_t budget = 3 * kEntryBytes + kEntryBytes / 2;
    Ring r(100, budget, kSide);
    r.pushSnapshots(0, 9);
    r.expectState(9, 9, 10);
    EXPECT_LE(r.ring.bytes(), budget);
    EXPECT_EQ(r.undo(), run(8, 7));
    EXPECT_EQ(r.redo(), run(8, 9));
    EXPECT_EQ(r.ring.entry(6).width(), 0);
}

// Oldest is the order undo walks in: an entry cut off by a push after undos, which undo would
// show last, goes before the oldest of the current history.
TEST(UndoRingBudget, CutOffEntriesGoFirst) {
    Ring r(6, 6 * kEntryBytes + kEntryBytes / 2, kSide);
    r.pushSnapshots(0, 5);
    EXPECT_EQ(r.undo(2), run(4, 3));
    // N is twice as wide, 8 tiles; held entries 0 to 3 and N take 24 tiles within the 26 of the
    // budget once the cut-off entry 5 goes.
    r.texture.setSize(2 * kSide, kSide);
    r.push(kNew);
    r.expectState(4, 4, 6);
    EXPECT_EQ(r.undo(), run(3, 0));
    EXPECT_EQ(r.ring.entry(5).width(), 0);
}

// Undo stops at a dropped entry, so entries behind it can never be shown again and go too.
TEST(UndoRingBudget, EntriesBehindADroppedOneAreFreed) {
    // 3.5 entries keep only 5, 4 and 3; N then overwrites 4, and with 5 cut off only 3 and N
    // remain.
    Ring r(6, 3 * kEntryBytes + kEntryBytes / 2, kSide);
    r.pushSnapshots(0, 5);
    EXPECT_EQ(r.undo(), run(4, 3));
    r.push(kNew);
    EXPECT_EQ(r.ring.entry(5).width(), 0);
    EXPECT_LT(r.ring.bytes(), 2 * kEntryBytes + kTileBytes);
    EXPECT_EQ(r.undo(), std::vector<Color>{3});
    EXPECT_EQ(r.redo(), std::vector<Color>{kNew});
}

// A budget smaller than one texture still lets undo take the last step back.
TEST(UndoRingBudget, TheNewestAndTheStepBackAreKeptWhateverTheBudget) {
    // With budget 0 the ring still holds snapshots 1 and 2: undo shows 1, the next undo is refused
    // and leaves colour 1, and redo shows 2.
    Ring r(100, 0, kSide);
    r.pushSnapshots(0, 2);
    EXPECT_GE(r.ring.bytes(), 2 * kEntryBytes);
    EXPECT_EQ(r.undo(), std::vector<Color>{1});
    EXPECT_EQ(r.undo(), std::vector<Color>{});
    EXPECT_EQ(r.texture.pixel(5, 5), 1u);
    EXPECT_EQ(r.redo(), std::vector<Color>{2});
}

// A push into a full ring writes into the buffers of the entry it replaces; buffers it cannot
// use are kept for the next push, no more than one texture's tiles and never beyond what the
// budget leaves beside the entries.
TEST(UndoRingSpares, AreBoundedByTheTextureAndTheBudget) {
    Ring r(2, std::numeric_limits<std::size_t>::max(), kSide);
    r.pushSnapshots(0, 5);
    // Two entries of four tiles plus one shared_ptr per tile each; every push reused the replaced
    // entry's four buffers, so no spare is held.
    EXPECT_EQ(r.ring.bytes(), 2 * kEntryBytes + 2 * 4 * sizeof(std::shared_ptr<int>));
    EXPECT_EQ(r.ring.spareBytes(), 0u);
    r.texture.setSize(kTile, kTile);
    r.push(kNew);
    // A one-tile texture reuses one of the four freed buffers; spares are capped at one texture's
    // tiles, here one.
    EXPECT_EQ(r.ring.spareBytes(), kTileBytes);

    Ring tight(2, 2 * kEntryBytes + kEntryBytes / 2, kSide);
    tight.pushSnapshots(0, 5);
    // Under a tight budget entries and spares together stay within it, and the step back to 4 is
    // still kept.
    EXPECT_LE(tight.ring.bytes() + tight.ring.spareBytes(), 2 * kEntryBytes + kEntryBytes / 2);
    EXPECT_EQ(tight.undo(), std::vector<Color>{4});
}

// Counts calls of the callback the ring is given, the number of times it gives memory back.
int memoryReturns = 0;

void countReturn() noexcept {
    ++memoryReturns;
}

TEST(UndoRingSpares, MemoryGoesBackAfterALargeDropAndAtTheEnd) {
    memoryReturns = 0;
    {
        // Capacity 1 means each push replaces the only entry; the third argument is the callback
        // counted above.
        editor::UndoRing ring(1, std::numeric_limits<std::size_t>::max(), countReturn);
        Bitmap texture(17 * kTile, 17 * kTile);
        ring.push(texture);
        texture.setBrushColor(kNew);
        texture.fillRect({0, 0, texture.width(), texture.height()});
        ring.push(texture);
        EXPECT_EQ(memoryReturns, 0) << "the replaced entry's tiles are kept for the next push";
        texture.setSize(1, 1);
        ring.push(texture);
        // After a push of a 1 × 1 texture, the 17 × 17 tiles kept from the replaced entry exceed
        // what the texture needs, and memory goes back once.
        EXPECT_EQ(memoryReturns, 1);
    }
    // Destroying the ring gives back the rest, a second call.
    EXPECT_EQ(memoryReturns, 2);
}

} // namespace
