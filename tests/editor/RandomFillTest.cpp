/*
 * Checks the random fill's behaviour directly: the order of draws, the step and miss limits, the
 * three fill kinds, stall detection, settings that change mid-run, snapshot timing and
 * orientations. `Host` plays the window. It counts passes, stops, paints and snapshots, ends a run
 * after `stopAfterPasses` passes, and runs `onPass` after each pass so a test can alter `current`
 * for the next one. `Fill` gathers the texture, piece, slots, host and paint counter, and builds a
 * seeded `RandomSource` and the slot list on each `run`. It turns on stall watching before the run
 * when asked and reads `stalled` back afterwards. Most tests start from `dotFill`, a square
 * texture with one 1 × 1 red slot.
 */
#include "Picture.h"

#include "editor/fill/RandomFill.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using editor::Bitmap;
using editor::FillKind;
using editor::FillSettings;

namespace {

constexpr editor::Color kRed = 0x0000FF;
constexpr editor::Color kBlue = 0xFF0000;

// Drives a run as a window would, recording what it was told.
class Host : public editor::FillHost {
public:
    FillSettings current;
    int stopAfterPasses = -1; // the "click" that ends a run from outside
    // Called after the pass count rises and before the cap check, with the number of passes done,
    // so a change to `current` applies from the next pass.
    std::function<void(int)> onPass;

    bool isRunning = true;
    int passes = 0;
    int stops = 0;
    int paints = 0;
    int snapshots = 0;

    FillSettings settings() override { return current; }
    bool running() override { return isRunning; }
    void stop() override {
        isRunning = false;
        ++stops;
    }
    void afterPass() override {
        ++passes;
        if (onPass) {
            onPass(passes);
        }
        // Ending through `running()` calls no `stop`, so `stops` counts only the stops the fill
        // asks for.
        if (passes == stopAfterPasses) {
            isRunning = false;
        }
    }
    void painted(const editor::PaintPart&) override { ++paints; }
    void snapshotDue() override { ++snapshots; }
};

struct Fill {
    Bitmap texture;
    Bitmap piece;
    std::vector<Bitmap> slots;
    Host host;
    editor::PaintCounter paints;
    bool stopWhenStalled = false;
    bool stalled = false;

    // `steps` 0 places without limit. `stopWhenStalled` must be set before calling, since it is
    // applied to the fill before the run starts.
    void run(std::uint64_t seed, int steps = 0) {
        editor::RandomSource random(seed);
        std::vector<const Bitmap*> taking;
        for (const Bitmap& slot : slots) {
            taking.push_back(&slot);
        }
        editor::RandomFill fill(texture, piece, random, host, taking, steps);
        if (stopWhenStalled) {
            fill.stopWhenStalled();
        }
        fill.run(paints);
        stalled = fill.stalled();
    }
    int countOf(editor::Color c) const {
        int n = 0;
        for (int y = 0; y < texture.height(); ++y) {
            for (int x = 0; x < texture.width(); ++x) {
                n += texture.pixel(x, y) == c;
            }
        }
        return n;
    }
};

// The tests count this texture's untouched pixels as white.
Fill dotFill(int side, FillKind kind, editor::BlendMode blend = editor::BlendMode::Copy) {
    Fill fill;
    fill.texture = Bitmap(side, side);
    fill.slots = {Bitmap(1, 1, kRed)};
    fill.host.current.kind = kind;
    fill.host.current.blend = blend;
    return fill;
}

// The draws of one pass, in order: slot, orientation code, x, y. Two 1 × 1 slots of different
// colours show which slot landed where.
TEST(RandomFill, FirstPassFollowsTheDrawOrder) {
    Fill fill = dotFill(50, FillKind::Anywhere);
    fill.slots.push_back(Bitmap(1, 1, kBlue));
    fill.host.current.orientation = editor::OrientationMode::Rotate;
    fill.run(11, 1);

    // Replays the same seed. A 1 × 1 piece looks the same in every orientation, so the orientation
    // draw is only consumed, which keeps x and y in step.
    editor::RandomSource draws(11);
    const int slot = draws.below(2);
    draws.below(8);
    const int x = draws.below(50);
    const int y = draws.below(50);
    EXPECT_EQ(fill.texture.pixel(x, y), slot == 0 ? kRed : kBlue);
    EXPECT_EQ(fill.countOf(editor::white), 50 * 50 - 1);
    EXPECT_EQ(fill.host.passes, 1);
}

TEST(RandomFill, SameSeedSameTextureOtherSeedAnother) {
    auto texture = [](std::uint64_t seed) {
        Fill fill;
        fill.texture = Bitmap(64, 64);
        fill.slots = {picture::make({"ab", "cd", "ef"}), picture::make({"gh#"})};
        fill.host.current.kind = FillKind::Free;
        fill.host.current.orientation = editor::OrientationMode::Rotate;
        fill.run(seed);
        return fill.texture;
    };
    EXPECT_EQ(texture(5), texture(5));
    EXPECT_FALSE(texture(5) == texture(6));
}

TEST(RandomFill, StepLimitCountsPlacementsNotMisses) {
    Fill fill = dotFill(40, FillKind::Free);
    // The top half is black, so a Free pass misses whenever it draws a point there.
    fill.texture.setBrushColor(editor::black);
    fill.texture.fillRect({0, 0, 40, 20});
    fill.run(3, 5);
    EXPECT_EQ(fill.countOf(kRed), 5);
    EXPECT_GT(fill.host.passes, 5) << "with half the texture taken some passes miss";
    // The one stop is the one issued when the fifth placement uses up the limit.
    EXPECT_EQ(fill.host.stops, 1);
}

TEST(RandomFill, AStopFromOutsideEndsTheRunAfterThatPass) {
    Fill fill = dotFill(20, FillKind::Anywhere);
    fill.host.stopAfterPasses = 4;
    fill.run(1);
    EXPECT_EQ(fill.host.passes, 4);
    // The run ends through `running()`, so no `stop` is recorded.
    EXPECT_EQ(fill.host.stops, 0);
}

// (side × side) / 100 misses in a row are tolerated; the next ends the run.
TEST(RandomFill, MissLimitEndsAFreeFillOnATakenTexture) {
    struct Case {
        int side;
        int passes;
    };
    // The base is black and the texture has none, so every pass misses. 25 / 100 = 0 ends the run
    // at the first pass, 100 / 100 = 1 at the second, and 900 / 100 = 9 at the tenth.
    for (const Case c : {Case{5, 1}, Case{10, 2}, Case{30, 10}}) {
        Fill fill = dotFill(c.side, FillKind::Free);
        fill.host.current.base = editor::black;
        fill.run(1);
        EXPECT_EQ(fill.host.passes, c.passes) << c.side;
        EXPECT_EQ(fill.countOf(kRed), 0);
    }
}

TEST(RandomFill, FreeFillPlacesOnlyOnTheBaseColour) {
    Fill fill = dotFill(40, FillKind::Free);
    fill.texture.setBrushColor(editor::black);
    fill.texture.fillRect({0, 0, 40, 20});
    fill.run(9);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            ASSERT_EQ(fill.texture.pixel(x, y), editor::black) << x << ", " << y;
        }
    }
    // More than half of the 800 white pixels in the lower half must have been painted.
    EXPECT_GT(fill.countOf(kRed), 40 * 20 / 2);
}

TEST(RandomFill, RemainingFillCoversEveryBasePixelAndEndsOffTheLastRow) {
    Fill fill = dotFill(16, FillKind::Remaining);
    fill.texture.setPixel(0, 0, editor::black); // the first pass misses
    // A 3 × 2 red piece. After the first miss the scan works through the rest, and the only stop
    // comes from running off the last row.
    fill.slots = {picture::make({"rrr", "rrr"})};
    fill.run(2);
    EXPECT_EQ(fill.countOf(editor::white), 0);
    EXPECT_EQ(fill.host.stops, 1);
}

// A piece that leaves its centre in the base colour keeps the cursor in place: only the user
// ends such a run.
TEST(RandomFill, RemainingFillOnAPieceThatLeavesTheCentreFreeStaysPut) {
    // Nothing is painted over the white texture under Lighter. The pixel at the cursor stays
    // white, so every pass retries (0, 0) until the cap of 50.
    Fill fill = dotFill(8, FillKind::Remaining, editor::BlendMode::Lighter);
    fill.host.stopAfterPasses = 50;
    fill.run(1);
    EXPECT_EQ(fill.host.passes, 50);
    EXPECT_EQ(fill.host.stops, 0);
    EXPECT_EQ(fill.countOf(editor::white), 64);
}

// Fills that can never finish: a ring around a free centre under the remaining kind, a white
// piece on white, a piece whose white keeps making free area under Kopie. Unwatched, each runs
// until stopped from outside (here after a bound no watched run comes near); watched, each ends
// as stalled. A fill that covers the base colour is never judged stalled.
TEST(RandomFill, AWatchedRunEndsOnceItMakesNoProgress) {
    struct Case {
        const char* name;
        FillKind kind;
        editor::BlendMode blend;
        picture::Rows piece;
        bool stalls;
    };
    const Case cases[] = {
        {"ring, remaining",
         FillKind::Remaining,
         editor::BlendMode::Darker,
         {"rrrrr", "rrrrr", "rr.rr", "rrrrr", "rrrrr"},
         true},
        {"white on white, free", FillKind::Free, editor::BlendMode::Darker, {"...", "..."}, true},
        {"half white, copy", FillKind::Free, editor::BlendMode::Copy, {"r.", ".r"}, true},
        {"red, free", FillKind::Free, editor::BlendMode::Darker, {"rrr", "rrr"}, false},
        {"red, remaining", FillKind::Remaining, editor::BlendMode::Copy, {"rr"}, false},
    };
    // Far above what a watched run needs, so reaching it marks an unwatched stall.
    constexpr int kBound = 200000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool watched : {false, true}) {
            Fill fill = dotFill(128, c.kind, c.blend);
            fill.slots = {picture::make(c.piece)};
            fill.host.stopAfterPasses = kBound;
            fill.stopWhenStalled = watched;
            fill.run(3);
            // Only a watched run of a stalling case reports `stalled`.
            EXPECT_EQ(fill.stalled, watched && c.stalls);
            // An unwatched stalling case runs into the bound; every other run ends before it.
            EXPECT_EQ(fill.host.passes < kBound, !c.stalls || watched) << fill.host.passes;
        }
    }
}

TEST(RandomFill, SettingsChangeBetweenPasses) {
    Fill fill = dotFill(10, FillKind::Anywhere);
    fill.host.current.base = editor::black;
    fill.host.stopAfterPasses = 6;
    // Passes 1 and 2 run as Anywhere and paint; from pass 3 the kind is Free on a texture with no
    // black.
    fill.host.onPass = [&fill](int pass) {
        if (pass == 2) {
            fill.host.current.kind = FillKind::Free; // nothing is black: every pass misses
        }
    };
    fill.run(4);
    EXPECT_EQ(fill.host.paints, 2);
    EXPECT_EQ(fill.host.passes, 4) << "the second miss in a row on 10 x 10 ends the run";
}

TEST(RandomFill, SnapshotsAfterEveryTenthPaintAndAtTheEnd) {
    using editor::SnapshotCadence;
    struct Case {
        SnapshotCadence cadence;
        int paintsBefore;
        int placements;
        int snapshots;
    };
    // 25 paints from 0 snapshot at the 10th and 20th paint and once more at the end for the
    // remaining 5. 20 paints end on a count of 0, so there is no final snapshot. AtEnd gives only
    // the final one. 7 earlier paints plus 3 wrap to 0 once and leave nothing for the end.
    for (const Case c :
         {Case{SnapshotCadence::EveryTenthPaint, 0, 25, 3},
          Case{SnapshotCadence::EveryTenthPaint, 0, 20, 2}, Case{SnapshotCadence::AtEnd, 0, 25, 1},
          Case{SnapshotCadence::EveryTenthPaint, 7, 3, 1}}) {
        Fill fill = dotFill(100, FillKind::Anywhere);
        fill.paints.restart(c.cadence);
        for (int k = 0; k < c.paintsBefore; ++k) {
            fill.paints.countPaint();
        }
        fill.run(1, c.placements);
        EXPECT_EQ(fill.host.snapshots, c.snapshots) << c.paintsBefore << " " << c.placements;
    }
}

TEST(RandomFill, NoSlotTakingPartMakesNoPass) {
    Fill fill = dotFill(10, FillKind::Anywhere);
    // Both slots have a zero side, so the run makes no pass and never stops the host; the
    // suspended counter still yields the closing snapshot.
    fill.slots = {Bitmap(), Bitmap(0, 5)};
    fill.paints.restart(editor::SnapshotCadence::AtEnd);
    fill.run(1);
    EXPECT_EQ(fill.host.passes, 0);
    EXPECT_TRUE(fill.host.isRunning);
    EXPECT_EQ(fill.host.snapshots, 1);
}

TEST(RandomFill, OrientationModesLimitThePieces) {
    const Bitmap slot = picture::make({"ab", "..", ".."});
    struct Case {
        editor::OrientationMode mode;
        bool mayTurn;
    };
    for (const Case c : {Case{editor::OrientationMode::Mirror, false},
                         Case{editor::OrientationMode::Rotate, true}}) {
        Fill fill = dotFill(10, FillKind::Anywhere);
        fill.slots = {slot};
        fill.host.current.orientation = c.mode;
        bool turned = false;
        // The slot is 2 × 3, so a width of 3 appears only after a transpose; Mirror's codes 0 and
        // 1 never transpose.
        fill.host.onPass = [&](int) { turned |= fill.piece.width() == 3; };
        fill.run(1, 40);
        EXPECT_EQ(turned, c.mayTurn);
    }
}

TEST(RandomFill, TextureWithAZeroSideEndsAFreeFillAtOnce) {
    // A texture with 0 pixels tolerates 0 / 100 = 0 misses; the run is expected to make one pass
    // and stop once.
    Fill fill = dotFill(0, FillKind::Free);
    fill.run(1);
    EXPECT_EQ(fill.host.passes, 1);
    EXPECT_EQ(fill.host.stops, 1);
}

} // namespace
