// The undo ring held against a plain model that keeps a full copy of every snapshot, over long
// seeded runs of the changes that stress its shared tiles: pictures assigned back, resizes that
// no push follows, mirrored copies of the texture onto itself, stamps under every blend mode.
#include "../longrun/RingModel.h"

#include "editor/fill/RandomSource.h"
#include "editor/history/UndoRing.h"
#include "editor/paint/Placement.h"
#include "editor/raster/TileGrid.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <deque>
#include <limits>
#include <string>
#include <vector>

using editor::Bitmap;
using editor::Color;

namespace {

// The largest size_t stands for no budget; in such modes an entry must never be dropped.
constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();
// The bytes of one full tile at 4 bytes a pixel; the budgeted modes below are counted in these.
constexpr std::size_t kTileBytes = std::size_t(editor::kTileSide) * editor::kTileSide * 4;

// Sizes on both sides of the tile edges, and empty ones.
const int kSides[] = {1, 60, 127, 128, 129, 200, 257};

// One run of the suite: its name for the test name, the ring's capacity in entries and its byte
// budget.
struct Mode {
    const char* name;
    int capacity;
    std::size_t budget;
};

// gtest calls this to print a Mode, so failure messages name the mode rather than dumping its
// bytes.
void PrintTo(const Mode& m, std::ostream* out) {
    *out << m.name;
}

class RingWalk : public ::testing::TestWithParam<Mode> {
protected:
    // The ring and the model get the same capacity, so their index, top and count can be compared
    // after every push and step.
    RingWalk()
        : ring_(GetParam().capacity, GetParam().budget), model_(GetParam().capacity),
          texture_(200, 130) {}

    bool budgeted() const { return GetParam().budget != kUnlimited; }
    // Both ends are included: between(-10, 200) draws below(211) and adds -10.
    int between(int low, int high) { return low + random_.below(high - low + 1); }
    // Keeps the low 24 bits of a draw as the colour.
    Color anyColor() { return Color(random_.next() & 0xFFFFFF); }
    Bitmap noise(int w, int h) {
        Bitmap b(w, h);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                b.setPixel(x, y, anyColor());
            }
        }
        return b;
    }
    // A rectangle may start up to 10 pixels before the texture, reach past its far edges and be 0
    // wide or high, so clipped and empty fills are exercised.
    editor::Rect anyRect() {
        const int x = between(-10, texture_.width());
        const int y = between(-10, texture_.height());
        return {x, y, x + between(0, 150), y + between(0, 150)};
    }

    // One change of the texture or one step of the ring, drawn at random.
    std::string step() {
        // Twelve outcomes: painting and pushing have two each, and the default branch, a long undo
        // of 10 to 40 steps, gets the one remaining value 11.
        switch (between(0, 11)) {
        case 0:
        case 1:
            return paintRect();
        case 2:
            return stamp();
        case 3:
            return mirrorOntoItself();
        case 4:
            return resizeWithoutPush();
        case 5:
            keep();
            return "keep a copy";
        case 6:
            return assignBack();
        case 7:
        case 8:
            push();
            return "push";
        case 9:
            return walk(true, between(1, 3));
        case 10:
            return walk(false, between(1, 3));
        default:
            return walk(true, between(10, 40));
        }
    }

    std::string paintRect() {
        texture_.setBrushColor(anyColor());
        texture_.fillRect(anyRect());
        return "fill a rectangle";
    }

    std::string stamp() {
        const Bitmap piece = noise(between(1, 140), between(1, 140));
        const editor::BlendMode modes[] = {editor::BlendMode::Copy, editor::BlendMode::Darker,
                                           editor::BlendMode::Lighter};
        const editor::BlendMode mode = modes[between(0, 2)];
        // The piece and mode are drawn before this check, so an empty texture still takes the same
        // draws from the engine.
        if (texture_.empty()) {
            return "stamp on an empty texture";
        }
        // placePiece splits the piece into placement.count parts, each painted with the chosen
        // mode.
        const editor::Placement placement = editor::placePiece(
            between(0, texture_.width() - 1), between(0, texture_.height() - 1), piece.width(),
            piece.height(), texture_.width(), texture_.height(), true);
        for (int k = 0; k < placement.count; ++k) {
            editor::paintPart(texture_, piece, placement.parts[k], mode);
        }
        return "stamp";
    }

    // Overlapping source and destination, mirrored one way or both.
    std::string mirrorOntoItself() {
        const int w = between(1, 150);
        const int h = between(1, 150);
        const int x = between(-5, texture_.width());
        const int y = between(-5, texture_.height());
        const int u = x + between(-20, 20);
        const int v = y + between(-20, 20);
        // flip runs 1 to 3, never 0, so at least one axis is mirrored: bit 1 swaps the x ends and
        // bit 2 the y ends, e.g. flip 2 with x 10, w 5, y 20, h 3 gives dest {10, 23, 15, 20}.
        const int flip = between(1, 3);
        const editor::Rect dest{flip & 1 ? x + w : x, flip & 2 ? y + h : y, flip & 1 ? x : x + w,
                                flip & 2 ? y : y + h};
        // The source is shifted at most 20 pixels from the destination on each axis, so source and
        // destination in the same bitmap often overlap.
        texture_.copyRect(dest, texture_, {u, v, u + w, v + h});
        return "mirror a part onto itself";
    }

    std::string resizeWithoutPush() {
        const int w = kSides[between(0, int(std::size(kSides)) - 1)];
        const int h = kSides[between(0, int(std::size(kSides)) - 1)];
        switch (between(0, 3)) {
        case 0:
            texture_.setWidth(w);
            break;
        case 1:
            texture_.setHeight(h);
            break;
        case 2:
            // Resizing to its own size should leave the pixels as they are; the next push checks
            // the ring against the model.
            texture_.setSize(texture_.width(), texture_.height()); // to its own size
            break;
        default:
            // Every side in kSides is at least 1, so a height of 0 here makes the texture empty
            // but never 0 x 0, which is how a dropped entry reads back.
            texture_.setSize(w, between(0, 1) ? h : 0);
        }
        return "resize to " + std::to_string(texture_.width()) + "x" +
               std::to_string(texture_.height()) + " without a push";
    }

    // Up to six recent copies are kept, oldest dropped first, for assignBack to restore.
    void keep() {
        copies_.push_back(texture_);
        if (copies_.size() > 6) {
            copies_.pop_front();
        }
    }

    std::string assignBack() {
        if (copies_.empty()) {
            return "nothing kept to assign back";
        }
        const Bitmap& copy = copies_[std::size_t(between(0, int(copies_.size()) - 1))];
        // Half the time the whole bitmap is assigned, otherwise copyFrom writes into the existing
        // one; in both cases the snapshots the ring already holds must not change.
        if (between(0, 1)) {
            texture_ = copy;
            return "assign an earlier copy back";
        }
        texture_.copyFrom(copy);
        return "copy an earlier copy back";
    }

    void push() {
        // The model and the ring take the same texture, then their counters and newest entry are
        // compared.
        model_.push(texture_);
        ring_.push(texture_);
        expectSameCounters();
        EXPECT_TRUE(ring_.entry(ring_.index()) == texture_)
            << "the newest entry is not the texture";
        if (budgeted()) {
            // Over budget only with the newest entry and the one undo returns to.
            EXPECT_TRUE(ring_.bytes() <= GetParam().budget || heldEntries() <= 2)
                << ring_.bytes() << " bytes held in " << heldEntries() << " entries";
        }
    }

    // Steps back or forward; the ring must show what the model shows, or refuse and show what
    // it showed before. Only a ring over its budget may refuse what the model allows.
    std::string walk(bool back, int steps) {
        for (int s = 0; s < steps; ++s) {
            // Kept to check that a refused step left the texture as it was.
            const Bitmap before = texture_;
            // The model is stepped first; if the ring then refuses an allowed undo, the branch
            // below steps the model back so both stay at the same index.
            const bool modelMoved = back ? model_.undo() : model_.redo();
            const bool ringMoved = back ? ring_.undo(texture_) : ring_.redo(texture_);
            if (ringMoved) {
                EXPECT_TRUE(modelMoved) << "the ring stepped where the model refused";
                EXPECT_TRUE(texture_ == model_.current()) << "a wrong picture shown";
            } else {
                EXPECT_TRUE(texture_ == before) << "a refused step changed the texture";
                if (modelMoved) {
                    // Undo stops at the first entry dropped; redo walks back over held ones.
                    EXPECT_TRUE(budgeted() && back) << "only an undo over a budget may be refused";
                    (void)(back ? model_.redo() : model_.undo()); // take the model's step back
                }
            }
            // Counters are compared after every single step, whether it moved or was refused.
            expectSameCounters();
        }
        return std::string(back ? "undo" : "redo") + " x" + std::to_string(steps);
    }

    void expectSameCounters() {
        EXPECT_EQ(ring_.index(), model_.index());
        EXPECT_EQ(ring_.top(), model_.top());
        EXPECT_EQ(ring_.count(), model_.count());
    }

    // Dropped entries read back 0 x 0; the walk never pushes a 0 x 0 texture, so every other
    // entry must be the model's copy.
    void expectEntriesHeldOrDropped() {
        // Each of the model's count() entries is read from the ring and must either be dropped,
        // which only a budget allows, or equal the model's copy.
        for (int k = 0; k < model_.count(); ++k) {
            const Bitmap entry = ring_.entry(k);
            const bool dropped = entry.width() == 0 && entry.height() == 0;
            if (dropped) {
                EXPECT_TRUE(budgeted()) << "entry " << k << " dropped within an unlimited budget";
            } else {
                EXPECT_TRUE(entry == model_.entry(k)) << "entry " << k << " is not its snapshot";
            }
        }
    }

    // Counts the entries not dropped, that is those not reading back 0 x 0.
    int heldEntries() const {
        int held = 0;
        for (int k = 0; k < ring_.count(); ++k) {
            const Bitmap entry = ring_.entry(k);
            held += entry.width() != 0 || entry.height() != 0;
        }
        return held;
    }

    // A fixed seed makes every run draw the same steps, so the trail printed on a failure can be
    // replayed.
    editor::RandomSource random_{20261217};
    editor::UndoRing ring_;
    RingModel model_;
    Bitmap texture_;
    std::deque<Bitmap> copies_;
};

TEST_P(RingWalk, ShowsTheModelsPictureOrRefuses) {
    // The first push gives the history its first entry before any step can undo.
    push();
    std::deque<std::string> recent;
    // The loop stops after the first failure, so only one trail of steps is printed.
    for (int n = 1; n <= 3000 && !HasFailure(); ++n) {
        if (texture_.width() == 0 && texture_.height() == 0) {
            texture_.setSize(between(1, 200), between(1, 200));
        }
        recent.push_back(std::to_string(n) + ": " + step());
        if (recent.size() > 12) {
            recent.pop_front();
        }
        // Every 100 steps all held entries are checked, not only those undo and redo reach.
        if (n % 100 == 0) {
            expectEntriesHeldOrDropped();
        }
        if (HasFailure()) {
            std::string trail;
            for (const std::string& s : recent) {
                trail += "\n  " + s;
            }
            ADD_FAILURE() << "the steps up to the failure:" << trail;
        }
    }
    expectEntriesHeldOrDropped();
}

// Budgets are counted in tiles; budget 0 leaves the ring only what it keeps whatever its budget,
// the newest entry and the one undo returns to.
INSTANTIATE_TEST_SUITE_P(UndoRing, RingWalk,
                         ::testing::Values(Mode{"full_ring", 100, kUnlimited},
                                           Mode{"short_ring", 7, kUnlimited},
                                           Mode{"within_a_budget", 100, 12 * kTileBytes},
                                           Mode{"short_ring_within_a_budget", 7, 5 * kTileBytes},
                                           Mode{"no_budget_at_all", 100, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
