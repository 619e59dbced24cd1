/*
 * Tests the texture session, which places pieces onto a texture that wraps at its edges, runs
 * fills pass by pass, keeps numbered slots and records snapshots into a history. Log turns every
 * listener call into one text line, so a test can compare the exact order and number of
 * notifications. Control stands in for the front end's fill control: it counts passes, lets a test
 * act between passes and can end the fill after a set number of them. Most sessions come from
 * withHistory and carry a history, which the tests read through count() and entry().
 */
#include "Picture.h"
#include "SessionWithHistory.h"

#include "editor/raster/AlphaMix.h"
#include "editor/session/TextureSession.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using editor::Bitmap;
using editor::FillKind;
using editor::TextureSession;

namespace {

// Bitmaps filled with this colour show as 'r' in the row strings that picture::shows reads, so
// pixels and whole pictures can be compared against it.
const editor::Rgb kRed = picture::colorOf('r');

// Writes down what the model reports, one line per change.
class Log : public editor::TextureListener {
public:
    // Lines are kept in arrival order, and tests compare the whole vector, so both the order and
    // the number of calls matter.
    std::vector<std::string> lines;

    void textureChanged(const editor::Rect& r) override {
        // The format is "changed left,top right,bottom" with right and bottom exclusive: a
        // one-pixel part at (3,0) prints as "changed 3,0 4,1".
        lines.push_back("changed " + std::to_string(r.left) + "," + std::to_string(r.top) + " " +
                        std::to_string(r.right) + "," + std::to_string(r.bottom));
    }
    void textureReplaced() override { lines.push_back("replaced"); }
    void pieceChanged() override { lines.push_back("piece"); }
    void slotChanged(int slot) override { lines.push_back("slot " + std::to_string(slot)); }
};

// Runs a fill to its own end, or for `passes` passes; `onPass` plays the user between passes.
class Control : public editor::FrontEndFillControl {
public:
    // -1 is never reached, because done starts at 0 and only counts up, so by default the fill
    // runs until it ends by itself or stop() is called.
    int passes = -1;
    // Gets the 1-based number of the pass just finished, so a test can change the session between
    // two passes.
    std::function<void(int)> onPass;
    int done = 0;
    // The fill polls running(); stop() and reaching the pass limit both clear this flag.
    bool isRunning = true;

    bool running() override { return isRunning; }
    void stop() override { isRunning = false; }
    // Counts first, then lets the test act, and only then checks the limit, so the test's action
    // on the last pass still runs.
    void afterPass() override {
        ++done;
        if (onPass) {
            onPass(done);
        }
        if (done == passes) {
            isRunning = false;
        }
    }
};

TEST(TextureSession, ReportsEachPaintedPartAndEachReplacement) {
    TextureSession session = withHistory(4, 4);
    Log log;
    session.setListener(&log);
    session.setPiece(Bitmap(2, 2, kRed));
    // A 2x2 piece at the origin splits into four one-pixel parts, one in each corner. Each part
    // raises its own "changed" line.
    session.placePiece({0, 0}); // wraps into all four corners
    session.loadSlot(3, Bitmap(1, 1));
    // The texture is copied before the resize so that the check at the end sees the picture as
    // placed.
    const Bitmap placed = session.texture();
    session.resize({5, 4});
    session.undo();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"piece", "changed 0,0 1,1", "changed 3,0 4,1",
                                                   "changed 0,3 1,4", "changed 3,3 4,4", "slot 3",
                                                   "piece", "replaced", "replaced"}));
    EXPECT_TRUE(picture::shows(placed, {"r..r", "....", "....", "r..r"}));
}

// Three corner drops paint twelve parts: the tenth, inside the third drop, records a snapshot
// that shows that drop half painted.
TEST(TextureSession, EveryTenthPaintRecordsASnapshotEvenInsideAPlacement) {
    TextureSession session = withHistory(4, 4);
    session.setPiece(Bitmap(2, 2, kRed));
    editor::FillSettings copy;
    // Copy makes every drop overwrite the one before it, so the snapshot shows plainly which drop
    // each pixel came from.
    copy.blend = editor::BlendMode::Copy;
    session.setSettings(copy);
    for (const editor::Rgb c : {kRed, editor::black, picture::colorOf('b')}) {
        session.setPiece(Bitmap(2, 2, c));
        session.placePiece({0, 0});
    }
    // Twelve paints give one snapshot, taken at the tenth. The count also holds the starting
    // entry, and two paints remain uncounted since that snapshot.
    EXPECT_EQ(session.history()->count(), 2);
    EXPECT_EQ(session.paintCounter().paints(), 2);
    // Parts are painted top-left, top-right, bottom-left, bottom-right. The tenth paint is the
    // second part of the third drop, so the top row is already 'b' while the bottom row is still
    // black from the second drop.
    EXPECT_TRUE(picture::shows(session.history()->entry(1), {"b..b", "....", "....", "#..#"}));
}

TEST(TextureSession, NewAreaTakesTheColourOfTheLastClearUntilATextureIsLoaded) {
    TextureSession session = withHistory(2, 1);
    editor::FillSettings black;
    black.base = editor::black;
    session.setSettings(black);
    // The clear uses the black base, and later resizes fill any new area with that colour.
    session.clear();
    session.resize({3, 1});
    EXPECT_TRUE(picture::shows(session.texture(), {"###"}));
    // Loading a texture also makes it the piece and sets the new-area colour back to white, which
    // is why the next resize adds a '.' pixel.
    session.loadTexture(picture::make({"r"}));
    EXPECT_EQ(session.piece(), session.texture());
    session.resize({2, 1});
    EXPECT_TRUE(picture::shows(session.texture(), {"r."}));
    EXPECT_EQ(session.newAreaColor(), editor::white);
    // Five entries: the start plus the clear, the first resize, the load and the second resize.
    // The undo below goes back to the state after the load.
    EXPECT_EQ(session.history()->count(), 5);
    ASSERT_TRUE(session.undo());
    EXPECT_TRUE(picture::shows(session.texture(), {"r"}));
}

// A texture of the same size is loaded into the texture's own buffer: no second picture.
TEST(TextureSession, APieceComesOnlyFromASlotThatHoldsOne) {
    // A default session with no history; only the slot and the piece are used here.
    TextureSession session;
    session.loadSlot(0, picture::make({"rb"}));
    // Empties the piece, so a failed take below can be seen to leave it empty.
    session.setPiece(Bitmap());
    // Slot 1 was never loaded, so the call returns false and the piece is left as it was.
    EXPECT_FALSE(session.usePieceFromSlot(1));
    EXPECT_TRUE(session.piece().empty());
    EXPECT_TRUE(session.usePieceFromSlot(0));
    EXPECT_TRUE(picture::shows(session.piece(), {"rb"}));
}

// The fill reads the settings at every pass: Lighter leaves a white texture alone until the
// change to Copy made after the first pass.
TEST(TextureSession, AFillReadsTheSettingsAtEveryPass) {
    TextureSession session = withHistory(8, 8);
    // A single red pixel in the only slot that takes part.
    session.loadSlot(0, Bitmap(1, 1, kRed));
    session.setTakesPart(0, true);
    editor::FillSettings lighter;
    lighter.blend = editor::BlendMode::Lighter;
    session.setSettings(lighter);
    // The session's own limit ends the fill after 20 passes, because control.passes stays at -1.
    session.setStepLimit(20);
    Control control;
    const Bitmap white = session.texture();
    control.onPass = [&](int pass) {
        if (pass == 1) {
            EXPECT_EQ(session.texture(), white);
            // Starts from the same settings, so only the blend changes between passes.
            editor::FillSettings copy = lighter;
            copy.blend = editor::BlendMode::Copy;
            session.setSettings(copy);
        }
    };
    session.fill(FillKind::Anywhere, control);
    EXPECT_EQ(control.done, 20);
    EXPECT_NE(session.texture(), white);
    EXPECT_EQ(session.history()->count(), 2) << "one snapshot at the end";
}

// Each row starts a fill in its own way and gives the number of passes and of new history entries
// that way must produce with the same slots, seed and step limit.
TEST(TextureSession, SnapshotsFollowHowTheFillStarted) {
    struct Case {
        const char* name;
        std::function<void(TextureSession&, Control&)> start;
        int passes;
        int snapshots;
    };
    const std::vector<Case> cases{
        {"one step", [](TextureSession& s, Control& c) { s.fillOneStep(c); }, 1, 1},
        {"anywhere", [](TextureSession& s, Control& c) { s.fill(FillKind::Anywhere, c); }, 25, 1},
        {"free", [](TextureSession& s, Control& c) { s.fill(FillKind::Free, c); }, 25, 3},
    };
    for (const Case& c : cases) {
        TextureSession session = withHistory(100, 100);
        session.loadSlot(2, Bitmap(1, 1, kRed));
        session.setTakesPart(2, true);
        // Loaded but left out of the fill, so the piece after any of the fills must come from slot
        // 2.
        session.loadSlot(5, Bitmap(1, 1, editor::black)); // not taking part
        // A fixed seed makes the pass and snapshot counts the same on every run.
        session.random().seed(1);
        session.setStepLimit(25);
        Control control;
        c.start(session, control);
        EXPECT_EQ(control.done, c.passes) << c.name;
        // Minus one for the starting entry, so only the snapshots the fill made are counted.
        EXPECT_EQ(session.history()->count() - 1, c.snapshots) << c.name;
        EXPECT_EQ(session.piece(), Bitmap(1, 1, kRed)) << c.name;
    }
}

// The slot keeps its picture; the piece taken from it, by a click or by the fill, is cut out
// with the settings of that moment.
TEST(TextureSession, TheCutOutIsAppliedAsAPieceIsTaken) {
    TextureSession session = withHistory(3, 3);
    editor::FillSettings settings;
    settings.base = editor::black;
    settings.blend = editor::BlendMode::Copy;
    session.setSettings(settings);
    // Clears to black with Copy, so every pixel that ends up neither black nor red would show that
    // some other colour landed.
    session.clear();
    const Bitmap stone = picture::make({"...", ".r.", "..."});
    session.loadSlot(0, stone);
    session.setTakesPart(0, true);
    // Marking a slot as taking part already made its picture the piece, unchanged, while the
    // cut-out is off.
    EXPECT_EQ(session.piece(), stone) << "off: the piece is the picture";

    editor::StampSettings stamp;
    // Tolerance 0 keys out only exact white pixels, and softEdge 0 gives no partial alpha at the
    // border.
    stamp.cutOut = {.on = true, .key = editor::white, .tolerance = 0, .softEdge = 0};
    session.setStampSettings(stamp);
    ASSERT_TRUE(session.usePieceFromSlot(0));
    // The slot still holds the uncut picture; only the piece taken from it is keyed.
    EXPECT_EQ(session.slot(0).picture, stone);
    // The white corner becomes fully transparent, while the red centre stays opaque.
    EXPECT_EQ(editor::pixelAlpha(session.piece().row(0)[0]), 0u);
    EXPECT_EQ(editor::pixelAlpha(session.piece().row(1)[1]), 255u);

    // Puts the uncut picture back as the piece, so the single fill step has to take and cut its
    // piece again itself.
    session.setPiece(stone);
    Control control;
    session.fillOneStep(control);
    int red = 0;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x) {
            red += session.texture().pixel(x, y) == kRed;
            // Any pixel that is neither red nor black would mean keyed-out white reached the
            // texture.
            EXPECT_TRUE(session.texture().pixel(x, y) == kRed ||
                        session.texture().pixel(x, y) == editor::black);
        }
    }
    EXPECT_EQ(red, 1) << "only the stone lands; its white background is cut out";
}

TEST(TextureSession, ACopyWithoutHistoryFillsAsTheOriginal) {
    TextureSession session = withHistory(16, 16);
    session.loadSlot(0, picture::make({"rb", "#."}));
    session.setTakesPart(0, true);
    session.setStepLimit(30);
    session.random().seed(9);
    // The copy is made after seeding and setting up the slots, so both fills start from the same
    // random state and settings. Only the history is dropped.
    TextureSession copy = session.copyWithoutHistory();
    EXPECT_EQ(copy.history(), nullptr);
    Control first;
    Control second;
    session.fill(FillKind::Anywhere, first);
    copy.fill(FillKind::Anywhere, second);
    EXPECT_EQ(copy.texture(), session.texture());
}

} // namespace
