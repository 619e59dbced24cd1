#include "editor/UndoRing.h"
#include "editor/Bitmap.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using editor::Bitmap;
using editor::Color;

namespace {

// Snapshot Sk is a 1 x 1 texture of colour k; N, the push after undos, is kNew.
constexpr Color kNew = 0xABCDEF;

struct Ring {
    editor::UndoRing ring;
    Bitmap texture{1, 1};

    void push(Color c) {
        texture.setPixel(0, 0, c);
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

TEST(UndoRing, StartUpRefusesBothSteps) {
    Ring r;
    r.push(0);
    r.expectState(0, 0, 1);
    EXPECT_EQ(r.undo(), std::vector<Color>{});
    EXPECT_EQ(r.redo(), std::vector<Color>{});
    EXPECT_EQ(r.texture.pixel(0, 0), 0u);
}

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
    EXPECT_EQ(r.undo(), run(3, 0) + std::vector<Color>{5});
    EXPECT_EQ(r.redo(), run(0, 3) + std::vector<Color>{kNew});
}

TEST(UndoRing, PushAfterUndoingToTheOldest) {
    Ring r;
    r.pushSnapshots(0, 5);
    EXPECT_EQ(r.undo(5), run(4, 0));
    r.push(kNew);
    r.expectState(1, 1, 6);
    EXPECT_EQ(r.undo(), std::vector<Color>{0} + run(5, 2));
}

TEST(UndoRing, WrapAround) {
    Ring r;
    r.pushSnapshots(0, 100);
    r.expectState(0, 0, 100);
    EXPECT_EQ(r.undo(), run(99, 1));
}

TEST(UndoRing, WrapAroundThenPushAfterUndos) {
    Ring r;
    r.pushSnapshots(0, 100);
    EXPECT_EQ(r.undo(3), run(99, 97));
    r.push(kNew);
    r.expectState(98, 98, 100);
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
    EXPECT_EQ(ring.entry(0).pixel(0, 0), 0x111111u);
}

TEST(UndoRing, PushReusesTheEntryMemory) {
    editor::UndoRing ring(2);
    const Bitmap texture(64, 64);
    ring.push(texture);
    ring.push(texture);
    const Bitmap::Pixel* memory = ring.entry(0).data();
    ring.push(texture);
    EXPECT_EQ(ring.entry(0).data(), memory);
}

TEST(UndoRing, StepsBeforeTheFirstPushAreRefused) {
    editor::UndoRing ring;
    Bitmap texture(1, 1);
    EXPECT_FALSE(ring.undo(texture));
    EXPECT_FALSE(ring.redo(texture));
    EXPECT_THROW(editor::UndoRing(0), std::invalid_argument);
}

} // namespace
