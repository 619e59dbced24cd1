#include "Picture.h"
#include "SessionWithHistory.h"

#include "editor/session/TextureSession.h"
#include "editor/stamps/StampReplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using editor::Bitmap;
using editor::StampRecord;
using editor::TextureSession;

namespace {

class Steps : public editor::FrontEndFillControl {
public:
    bool running() override { return running_; }
    void stop() override { running_ = false; }

private:
    bool running_ = true;
};

// Two small slot pictures that look different in every orientation.
void loadSlots(TextureSession& session) {
    session.loadSlot(0, picture::make({"rg.", "bb."}), "a.png");
    session.loadSlot(1, picture::make({"y#", "#c", "yy"}), "b.png");
    session.setTakesPart(0, true);
    session.setTakesPart(1, true);
}

std::vector<StampRecord> firstOf(const std::vector<StampRecord>& stamps, int n) {
    return {stamps.begin(), stamps.begin() + n};
}

// The log painted again onto a fresh texture of its base colour, as the tool's replay does.
Bitmap replayed(const TextureSession& session) {
    const editor::StampLog log = session.stampLog();
    Bitmap texture(log.width, log.height, log.base);
    Bitmap piece;
    for (std::size_t k = 0; k < log.stamps.size(); ++k) {
        const StampRecord& record = log.stamps[k];
        editor::replayStamp(texture, piece, session.slot(record.slot).picture, record, {},
                            std::int64_t(k));
    }
    return texture;
}

} // namespace

// Drops by hand snapshot every tenth paint, so undo from 25 drops returns to the snapshot
// after 10; the log must stand exactly where the texture does after each undo and redo, and a
// drop after undos continues from there.
TEST(StampJournal, FollowsTheHistoryThroughUndoAndRedo) {
    TextureSession session = withHistory(8, 8);
    loadSlots(session);
    session.usePieceFromSlot(0);
    for (int k = 0; k < 25; ++k) {
        session.placePiece({3 + k % 2, 3});
    }
    const std::vector<StampRecord> all = session.stampLog().stamps;
    ASSERT_EQ(all.size(), 25u);

    ASSERT_TRUE(session.undo());
    EXPECT_TRUE(session.stampLog().stamps == firstOf(all, 10));
    ASSERT_TRUE(session.undo());
    EXPECT_TRUE(session.stampLog().stamps.empty());
    ASSERT_TRUE(session.redo());
    ASSERT_TRUE(session.redo());
    EXPECT_TRUE(session.stampLog().stamps == firstOf(all, 20));

    session.usePieceFromSlot(1);
    session.placePiece({1, 1});
    const std::vector<StampRecord> branched = session.stampLog().stamps;
    ASSERT_EQ(branched.size(), 21u);
    EXPECT_TRUE(firstOf(branched, 20) == firstOf(all, 20));
    EXPECT_EQ(branched.back().slot, 1);
    EXPECT_EQ(branched.back().slotFile, "b.png");
}

TEST(StampJournal, FillStepsAreLoggedAndUndoneOneByOne) {
    TextureSession session = withHistory(16, 16);
    loadSlots(session);
    for (int k = 0; k < 6; ++k) {
        Steps step;
        session.fillOneStep(step);
    }
    const std::vector<StampRecord> all = session.stampLog().stamps;
    ASSERT_EQ(all.size(), 6u);
    session.undo();
    session.undo();
    EXPECT_TRUE(session.stampLog().stamps == firstOf(all, 4));
    session.redo();
    EXPECT_TRUE(session.stampLog().stamps == firstOf(all, 5));
}

// A clear starts the log afresh on its base colour; undoing the clear brings the old log back.
TEST(StampJournal, AClearStartsAFreshLogThatUndoTakesBack) {
    TextureSession session = withHistory(8, 8);
    loadSlots(session);
    session.usePieceFromSlot(0);
    session.placePiece({2, 2});
    session.recordSnapshot(); // as the window does after a drop
    editor::FillSettings settings = session.settings();
    settings.base = picture::colorOf('r');
    session.setSettings(settings);
    session.clear();
    EXPECT_TRUE(session.stampLog().stamps.empty());
    EXPECT_EQ(session.stampLog().base, picture::colorOf('r'));
    session.undo();
    EXPECT_EQ(session.stampLog().stamps.size(), 1u);
    EXPECT_EQ(session.stampLog().base, editor::white);
}

// A piece copied from a loaded texture comes from no slot: its drop cannot be painted again
// from one and stays out of the log.
TEST(StampJournal, ADropOfAPieceFromNoSlotIsLeftOut) {
    TextureSession session = withHistory(8, 8);
    session.loadTexture(Bitmap(8, 8));
    session.placePiece({4, 4});
    EXPECT_TRUE(session.stampLog().stamps.empty());
}

// Fill passes with every variation, drops by hand across the corner, the cut-out on: the log
// painted again gives the very texture, pixel for pixel.
TEST(StampJournal, ReplayingTheLogRemakesTheTexture) {
    TextureSession session = withHistory(12, 9);
    editor::FillSettings settings = session.settings();
    settings.orientation = editor::OrientationMode::Rotate;
    settings.blend = editor::BlendMode::Copy;
    session.setSettings(settings);
    editor::StampSettings stamp;
    stamp.variation = {40, 70, 180, 20, 30, 25};
    stamp.cutOut = {true, picture::colorOf('.'), 0, 1};
    session.setStampSettings(stamp);
    loadSlots(session);
    session.random().seed(7);
    session.setStepLimit(30);
    Steps control;
    session.fill(editor::FillKind::Anywhere, control);
    session.usePieceFromSlot(1);
    session.placePiece({0, 0});
    session.placePiece({0, 4});

    const std::vector<StampRecord> stamps = session.stampLog().stamps;
    ASSERT_EQ(stamps.size(), 32u);
    EXPECT_EQ(stamps.back().wrap, (StampRecord::Wrap{true, false}));
    EXPECT_EQ(stamps[30].wrap, (StampRecord::Wrap{true, true}));
    EXPECT_TRUE(replayed(session) == session.texture());
}

// Offset by half rolls the stamps with the pixels: the log still paints the texture, stamps that
// now cross an edge included, and undo gives back the log from before.
TEST(StampJournal, OffsetByHalfMovesEveryStampWithTheTexture) {
    TextureSession session = withHistory(12, 9);
    loadSlots(session);
    session.random().seed(3);
    session.setStepLimit(20);
    Steps control;
    session.fill(editor::FillKind::Anywhere, control);
    session.usePieceFromSlot(1);
    session.placePiece({0, 0});
    session.recordSnapshot(); // as the window does after a drop
    const std::vector<StampRecord> before = session.stampLog().stamps;

    session.offsetByHalf();
    const std::vector<StampRecord> after = session.stampLog().stamps;
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.back().x, 6);
    EXPECT_EQ(after.back().y, 4);
    EXPECT_EQ(after.back().wrap, (StampRecord::Wrap{false, false}));
    EXPECT_TRUE(replayed(session) == session.texture());

    session.offsetByHalf(); // odd height: not back where it started
    EXPECT_TRUE(replayed(session) == session.texture());
    session.undo();
    session.undo();
    EXPECT_EQ(session.stampLog().stamps, before);
}

// A long session neither keeps stamps no log can reach nor lets one log grow without end; the
// history still walks back and forth through what it holds.
TEST(StampJournal, KeepsOnlyReachableStampsUpToItsLimit) {
    editor::StampJournal journal;
    journal.forgetEntries(2);
    editor::Stamp stamp;
    stamp.slot = 0;
    const editor::Placement one = editor::placePiece({1, 1}, {1, 1}, {4, 4}, true);
    journal.setLimit(3);
    for (int k = 0; k < 3; ++k) {
        journal.append(stamp, editor::BlendMode::Copy, one, 1, 1);
    }
    journal.recorded(0);
    journal.append(stamp, editor::BlendMode::Copy, one, 1, 1);
    EXPECT_FALSE(journal.complete());
    EXPECT_EQ(journal.size(), 3);
    journal.takeBack();
    EXPECT_TRUE(journal.complete());
    EXPECT_EQ(journal.size(), 3);

    journal.setLimit(editor::StampJournal::kNoLimit);
    for (int run = 0; run < 40; ++run) {
        journal.restart(editor::white);
        for (int k = 0; k < 1000; ++k) {
            journal.append(stamp, editor::BlendMode::Copy, one, 1, 1);
        }
    }
    journal.recorded(1);
    EXPECT_EQ(journal.size(), 1000);
    journal.returnedTo(0);
    EXPECT_EQ(journal.size(), 3);
    journal.returnedTo(1);
    EXPECT_EQ(journal.size(), 1000);
    EXPECT_EQ(journal.log({4, 4}).stamps.size(), 1000u);
}
