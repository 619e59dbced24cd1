/*
 * Runs RandomFill with stamp settings against a test host and checks where and how stamps land:
 * spacing measured across the wrapping edges, how often each weighted slot is taken, coverage
 * targets, tolerance, and per-stamp scale and value variation. It also checks that buildPiece
 * refuses a piece too large and that toRecord maps a stamp's fields. StampHost hands the fill its
 * settings and records each painted part's position; StampRun owns the texture and slot bitmaps,
 * runs one seeded fill over them and counts colours afterwards. With the default of 0 steps the
 * tests rely on the fill ending on its own.
 */
#include "editor/fill/RandomFill.h"
#include "editor/stamps/Stamp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

using editor::Bitmap;
using editor::FillKind;

namespace {

constexpr editor::Color kRed = 0x0000FF;
constexpr editor::Color kBlue = 0xFF0000;

// Runs a fill with stamp settings, keeping the centre of every 1 × 1 stamp it paints.
class StampHost : public editor::FillHost {
public:
    // Copy blending puts each stamp's colour down unchanged, so counting that colour in the
    // texture counts the pixels stamped.
    editor::FillSettings fill = [] {
        editor::FillSettings copying;
        copying.blend = editor::BlendMode::Copy;
        return copying;
    }();
    editor::StampSettings stamp;
    std::vector<editor::Point> centres;
    // running() reports this flag and stop() clears it; the test with no slot to take checks that
    // the fill cleared it.
    bool isRunning = true;

    editor::FillSettings settings() override { return fill; }
    editor::StampSettings stampSettings() override { return stamp; }
    bool running() override { return isRunning; }
    void stop() override { isRunning = false; }
    void painted(const editor::PaintPart& part) override { centres.push_back({part.x, part.y}); }
};

struct StampRun {
    Bitmap texture;
    std::vector<Bitmap> slots;
    StampHost host;

    void run(std::uint64_t seed, int steps = 0) {
        Bitmap piece;
        editor::RandomSource random(seed);
        editor::PaintCounter paints;
        // taking holds addresses of the elements of slots; slots is not changed during the run, so
        // the pointers stay valid.
        std::vector<const Bitmap*> taking;
        for (const Bitmap& slot : slots) {
            taking.push_back(&slot);
        }
        // A fresh piece bitmap, paint counter and engine are made for every run, so equal seeds
        // give equal runs.
        editor::RandomFill(texture, piece, random, host, taking, steps).run(paints);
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

// On each axis the gap is the shorter of the direct one and the one around the seam: x of 1 and 39
// on width 41 are 2 apart, not 38.
int torusDistanceSquared(editor::Point a, editor::Point b, int w, int h) {
    const int dx = std::min(std::abs(a.x - b.x), w - std::abs(a.x - b.x));
    const int dy = std::min(std::abs(a.y - b.y), h - std::abs(a.y - b.y));
    return dx * dx + dy * dy;
}

TEST(StampFill, SpacedCentresKeepTheirDistanceAcrossTheSeamsAndTheRunEndsByItself) {
    for (const int distance : {1, 5, 9}) {
        SCOPED_TRACE(distance);
        StampRun run{Bitmap(41, 29), {Bitmap(1, 1, kRed)}, {}};
        run.host.stamp.spacing = distance;
        run.run(7);
        const std::vector<editor::Point>& c = run.host.centres;
        ASSERT_FALSE(c.empty());
        for (std::size_t i = 0; i < c.size(); ++i) {
            for (std::size_t j = i + 1; j < c.size(); ++j) {
                ASSERT_GE(torusDistanceSquared(c[i], c[j], 41, 29), distance * distance);
            }
        }
        if (distance == 1) {
            // At spacing 1 any two distinct pixels are far enough apart, so a run that ends by
            // itself must have stamped all 41 × 29 = 1189 pixels.
            EXPECT_EQ(run.countOf(kRed), 41 * 29) << "at distance 1 every pixel is a centre";
        }
    }
}

// 4000 steps on 10000 pixels at spacing 1 give each stamp a pixel of its own, so red plus blue is
// exactly 4000 and the 9 : 1 weights should make about 3600 of them red.
TEST(StampFill, WeightsSetHowOftenEachSlotIsTaken) {
    StampRun run{Bitmap(100, 100), {Bitmap(1, 1, kRed), Bitmap(1, 1, kBlue)}, {}};
    run.host.stamp.weights[0] = 9;
    run.host.stamp.weights[1] = 1;
    run.host.stamp.spacing = 1; // every stamp on a pixel of its own, so the colours count them
    run.run(3, 4000);
    EXPECT_NEAR(run.countOf(kRed) / 4000.0, 0.9, 0.02);
    EXPECT_EQ(run.countOf(kRed) + run.countOf(kBlue), 4000);

    StampRun zero{Bitmap(30, 30), {Bitmap(1, 1, kRed), Bitmap(1, 1, kBlue)}, {}};
    zero.host.stamp.weights[0] = 0;
    // Only slot 0's weight is set to 0, so over 200 steps red must never appear.
    zero.run(3, 200);
    EXPECT_EQ(zero.countOf(kRed), 0) << "weight 0 never takes its slot";

    StampRun none{Bitmap(30, 30), {Bitmap(1, 1, kRed)}, {}};
    none.host.stamp.weights[0] = 0;
    // The single slot has weight 0, so nothing can be taken: no part is painted and the fill must
    // stop its host.
    none.run(3);
    EXPECT_TRUE(none.host.centres.empty());
    EXPECT_FALSE(none.host.isRunning) << "with no slot to take the run ends at once";
}

// Each stamp covers at most 25 of the 4096 pixels, so the run overshoots by less than that.
TEST(StampFill, CoverageTargetIsReachedAndNotFarOvershot) {
    for (const FillKind kind : {FillKind::Anywhere, FillKind::Free}) {
        for (const int percent : {1, 40, 90}) {
            SCOPED_TRACE(percent);
            StampRun run{Bitmap(64, 64), {Bitmap(5, 5, kRed)}, {}};
            run.host.fill.kind = kind;
            run.host.stamp.coverage = percent;
            run.run(11);
            const int covered = run.countOf(kRed);
            // Comparing covered × 100 with percent × 4096 avoids rounding: at 40 % the target is
            // 1638.4 pixels, so at least 1639 must be red.
            EXPECT_GE(covered * 100, percent * 4096);
            // At 40 % this bound is 1638 + 26 = 1664, so at most 1663 red pixels, one 5 × 5 stamp
            // past the target.
            EXPECT_LT(covered, percent * 4096 / 100 + 25 + 1);
        }
    }
}

// Near-white points are taken while the tolerance is 0 and free once it reaches them.
TEST(StampFill, ToleranceDecidesWhatCountsAsFree) {
    for (const int tolerance : {0, 1, 2}) {
        SCOPED_TRACE(tolerance);
        // The whole 12 × 12 texture is this one background colour, so with a single 1 × 1 red slot
        // either every pixel counts as free and all 144 are stamped, or none is.
        StampRun run{Bitmap(12, 12, 0xFDFDFE), {Bitmap(1, 1, kRed)}, {}};
        run.host.fill.kind = FillKind::Remaining;
        run.host.stamp.tolerance = tolerance;
        run.run(1);
        EXPECT_EQ(run.countOf(kRed), tolerance == 2 ? 144 : 0);
    }
}

// A fixed scale draws nothing yet doubles the piece; the value shift keeps within its bounds.
TEST(StampFill, EveryStampIsBuiltWithItsVariation) {
    StampRun doubled{Bitmap(20, 20), {Bitmap(1, 1, kRed)}, {}};
    doubled.host.stamp.variation.scaleMin = 200;
    doubled.host.stamp.variation.scaleMax = 200;
    doubled.run(5, 1);
    // One step with scale fixed at 200 % turns the 1 × 1 piece into 2 × 2, so exactly 4 pixels
    // turn red.
    EXPECT_EQ(doubled.countOf(kRed), 4);

    constexpr editor::Color kGrey = 0x646464; // value 100 of 255
    StampRun shaded{Bitmap(40, 40), {Bitmap(1, 1, kGrey)}, {}};
    shaded.host.stamp.variation.value = 20;
    shaded.host.stamp.spacing = 1;
    shaded.run(5, 300);
    bool varied = false;
    for (const editor::Point p : shaded.host.centres) {
        // The grey has equal channels, so the low byte alone is read as its value; a value
        // variation of 20 must keep it between 80 and 120, and varied asserts that at least one
        // stamp moved off 100.
        const int v = int(shaded.texture.pixel(p.x, p.y) & 0xFF);
        EXPECT_GE(v, 80);
        EXPECT_LE(v, 120);
        varied = varied || v != 100;
    }
    EXPECT_TRUE(varied);
}

TEST(Stamp, ATurnBeyondThePictureLimitIsRefusedAndLeavesThePiece) {
    const Bitmap slot(9000, 1, kRed);
    Bitmap piece(2, 2, kBlue);
    editor::Stamp stamp;
    stamp.turn.scale = 2;
    // A slot 9000 pixels wide at twice its size exceeds the limit, so buildPiece throws
    // ResultTooLarge; the next check asserts the refusal left the caller's 2 × 2 blue piece
    // untouched.
    EXPECT_THROW(editor::buildPiece(piece, slot, stamp), editor::ResultTooLarge);
    EXPECT_EQ(piece, Bitmap(2, 2, kBlue));
}

TEST(Stamp, MapsOntoTheLogsRecord) {
    editor::Stamp stamp;
    stamp.slot = 3;
    stamp.orientation = 5;
    stamp.turn = {12.5, 1.5};
    stamp.shift = {10, -4, 2};
    stamp.x = 7;
    stamp.y = 9;
    // toRecord turns the turn's scale of 1.5 into 150, stores the shift {10, -4, 2} with its third
    // field first as {2, 10, -4}, and takes the blend mode from its second argument.
    const editor::StampRecord record = editor::toRecord(stamp, editor::BlendMode::Lighter);
    EXPECT_EQ(record.slot, 3);
    EXPECT_EQ(record.orientation, 5);
    EXPECT_EQ(record.angle, 12.5);
    EXPECT_EQ(record.scale, 150);
    EXPECT_EQ(record.shift, (editor::StampRecord::Shift{2, 10, -4}));
    EXPECT_EQ(record.x, 7);
    EXPECT_EQ(record.y, 9);
    EXPECT_EQ(record.blend, editor::BlendMode::Lighter);
}

} // namespace
