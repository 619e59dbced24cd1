// Every allocation of this test program goes through a counter, so a test can make the n-th
// allocation from now on fail and check that the step it interrupted changed nothing.

#include "editor/history/UndoRing.h"
#include "editor/raster/Bitmap.h"
#include "editor/session/TextureSession.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

std::atomic<long> allocationsLeft{-1}; // negative: no limit

} // namespace

void* operator new(std::size_t size) {
    if (allocationsLeft.load() == 0) {
        throw std::bad_alloc();
    }
    if (allocationsLeft.load() > 0) {
        --allocationsLeft;
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

// The history aligns its tiles; those allocations count too.
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (allocationsLeft.load() == 0) {
        throw std::bad_alloc();
    }
    if (allocationsLeft.load() > 0) {
        --allocationsLeft;
    }
    const auto a = static_cast<std::size_t>(alignment);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a + (size == 0 ? a : 0))) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}

// Kept out of line, where the compiler cannot pair the free with a new it sees.
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}

[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using editor::Bitmap;

struct State {
    Bitmap texture;
    int index;
    int top;
    int count;
    std::size_t bytes;
    std::vector<Bitmap> entries;

    State(const editor::UndoRing& ring, const Bitmap& shown)
        : texture(shown), index(ring.index()), top(ring.top()), count(ring.count()),
          bytes(ring.bytes()) {
        for (int k = 0; k < ring.capacity(); ++k) {
            entries.push_back(ring.entry(k));
        }
    }
    friend bool operator==(const State&, const State&) = default;
};

// Runs `step` with the first n allocations allowed, n = 0, 1, ... until it succeeds; after each
// failure `capture` must read what it read before. Returns how many attempts failed.
template <class Capture> int failEverywhere(Capture capture, const std::function<void()>& step) {
    const auto before = capture();
    for (long n = 0;; ++n) {
        allocationsLeft = n;
        try {
            step();
            allocationsLeft = -1;
            return static_cast<int>(n);
        } catch (const std::bad_alloc&) {
            allocationsLeft = -1;
        }
        EXPECT_TRUE(capture() == before) << "after failing allocation " << n;
    }
}

int failEverywhere(editor::UndoRing& ring, Bitmap& texture, const std::function<void()>& step) {
    return failEverywhere([&] { return State(ring, texture); }, step);
}

Bitmap striped(int width, int height, editor::Rgb c) {
    Bitmap bitmap(width, height);
    for (int y = 0; y < height; y += 3) {
        bitmap.setBrushColor(editor::Rgb{c.bgr + std::uint32_t(y)});
        bitmap.fillRect({0, y, width, y + 1});
    }
    return bitmap;
}

TEST(AllocationFailure, PushLeavesTextureRingAndCountersAsTheyWere) {
    editor::UndoRing ring(3);
    Bitmap texture = striped(150, 100, editor::rgb(0x302010));
    ring.push(texture);
    texture.setPixel(140, 90, editor::rgb(0xEFCDAB));
    EXPECT_GT(failEverywhere(ring, texture, [&] { ring.push(texture); }), 1);

    texture = striped(300, 70, editor::rgb(0x102030));
    EXPECT_GT(failEverywhere(ring, texture, [&] { ring.push(texture); }), 1);
    EXPECT_EQ(ring.entry(2), texture);
}

// Once the ring is full, a push writes its new tiles into the buffers of the entry it replaces;
// a failure before that entry is dropped must leave it whole.
TEST(AllocationFailure, PushIntoAFullRingKeepsTheReplacedEntry) {
    editor::UndoRing ring(2);
    Bitmap texture = striped(300, 260, editor::rgb(0x302010));
    ring.push(texture);
    texture = striped(300, 260, editor::rgb(0x403020));
    ring.push(texture);
    texture = striped(300, 260, editor::rgb(0x504030));
    EXPECT_GT(failEverywhere(ring, texture, [&] { ring.push(texture); }), 1);
    EXPECT_EQ(ring.entry(0), texture);
    EXPECT_TRUE(ring.undo(texture));
    EXPECT_EQ(texture, striped(300, 260, editor::rgb(0x403020)));
}

TEST(AllocationFailure, RestoreLeavesTextureRingAndCountersAsTheyWere) {
    editor::UndoRing ring;
    Bitmap texture = striped(300, 200, editor::rgb(0x302010));
    const Bitmap large = texture;
    ring.push(texture);
    texture = striped(100, 50, editor::rgb(0x102030));
    ring.push(texture);
    texture.setPixel(0, 0, editor::rgb(0xEFCDAB)); // not pushed: the failed undo must keep it

    EXPECT_GT(failEverywhere(ring, texture, [&] { ring.undo(texture); }), 0);
    EXPECT_EQ(texture, large);
}

// Counts what the model reports without allocating, so the counting cannot fail itself.
struct Reports final : editor::TextureListener {
    int replaced = 0;
    int pieces = 0;
    int slots = 0;
    void textureChanged(const editor::Rect&) override {}
    void textureReplaced() override { ++replaced; }
    void pieceChanged() override { ++pieces; }
    void slotChanged(int) override { ++slots; }
};

struct SessionState {
    State ring;
    Bitmap piece;
    std::vector<Bitmap> slots;
    editor::Rgb newArea;
    int paints;
    int replaced;
    int pieces;
    int slotReports;
    editor::StampLog log;

    SessionState(const editor::TextureSession& session, const Reports& reports)
        : ring(*session.history(), session.texture()), piece(session.piece()),
          newArea(session.newAreaColor()), paints(session.paintCounter().paints()),
          replaced(reports.replaced), pieces(reports.pieces), slotReports(reports.slots),
          log(session.stampLog()) {
        for (int k = 0; k < editor::TextureSession::kSlotCount; ++k) {
            slots.push_back(session.slot(k).picture);
        }
    }
    friend bool operator==(const SessionState&, const SessionState&) = default;
};

// A texture of several tiles with three drops on it, a slot holding a picture, and a piece of
// another size than the slot's; the counter stands at 8 paints, so the next placement that
// wraps into the corners records a snapshot after its second part.
struct Session {
    editor::TextureSession session;
    Reports reports;

    Session() {
        session.keepHistory(std::make_unique<editor::UndoRing>(5));
        session.loadTexture(striped(300, 260, editor::rgb(0x302010)));
        session.loadSlot(2, striped(40, 30, editor::rgb(0x605040)), "stein.png");
        session.placePiece({20, 20}); // the one stamp in the log
        session.setPiece(striped(50, 20, editor::rgb(0x403020)));
        for (const int x : {20, 150, 280}) {
            session.placePiece({x, 100});
            session.recordSnapshot();
        }
        session.setPiece(striped(60, 60, editor::rgb(0x504030)));
        session.placePiece({150, 200});
        session.placePiece({150, 200});
        session.setListener(&reports);
    }
    SessionState state() const { return SessionState(session, reports); }
};

struct SessionStep {
    const char* name;
    std::function<void(editor::TextureSession&)> step;
};

TEST(AllocationFailure, EveryStepOfTheModelLeavesItAsItWas) {
    const SessionStep steps[] = {
        {"load texture", [](auto& s) { s.loadTexture(striped(400, 300, editor::rgb(0x706050))); }},
        {"load slot", [](auto& s) { s.loadSlot(4, striped(70, 50, editor::rgb(0x807060))); }},
        {"piece from slot", [](auto& s) { s.usePieceFromSlot(2); }},
        {"resize",
         [](auto& s) {
             s.resize({310, 250});
         }},
        {"clear", [](auto& s) { s.clear(); }},
        {"placement with a snapshot inside",
         [](auto& s) {
             s.placePiece({0, 0});
         }},
        {"snapshot", [](auto& s) { s.recordSnapshot(); }},
    };
    for (const SessionStep& step : steps) {
        SCOPED_TRACE(step.name);
        Session fixture;
        EXPECT_GT(
            failEverywhere([&] { return fixture.state(); }, [&] { step.step(fixture.session); }),
            0);
    }
}

// A placement taken back by a failed snapshot inside it leaves the stamp log as it was.
TEST(AllocationFailure, ATakenBackPlacementLeavesTheStampLog) {
    editor::TextureSession session;
    session.keepHistory(std::make_unique<editor::UndoRing>(5));
    session.resize({300, 260});
    session.loadSlot(0, striped(60, 60, editor::rgb(0x504030)), "stein.png");
    for (int k = 0; k < 8; ++k) {
        session.placePiece({150, 130});
    }
    const auto capture = [&] { return std::pair(session.texture(), session.stampLog()); };
    EXPECT_GT(failEverywhere(capture, [&] { session.placePiece({0, 0}); }), 0);
    EXPECT_EQ(session.stampLog().stamps.size(), 9u);
}

TEST(AllocationFailure, ALoadedTextureIsRecordedAndUndoneAfterEarlierFailures) {
    Session fixture;
    fixture.session.recordSnapshot();
    const Bitmap before = fixture.session.texture();
    const Bitmap loaded = striped(400, 300, editor::rgb(0x706050));
    failEverywhere([&] { return fixture.state(); }, [&] { fixture.session.loadTexture(loaded); });
    EXPECT_EQ(fixture.session.texture(), loaded);
    EXPECT_EQ(fixture.session.piece(), loaded);
    ASSERT_TRUE(fixture.session.undo());
    EXPECT_EQ(fixture.session.texture(), before);
    ASSERT_TRUE(fixture.session.redo());
    EXPECT_EQ(fixture.session.texture(), loaded);
}

// Every stamp covers the whole texture in one colour, so a stamp left half painted shows as two.
// Started as a free fill, the run records a snapshot after every tenth paint, inside its third
// placement; each pass places anywhere.
TEST(AllocationFailure, AFillKeepsOnlyWholePlacements) {
    class Run final : public editor::FrontEndFillControl {
    public:
        bool running() override { return isRunning; }
        void stop() override { isRunning = false; }
        bool isRunning = true;
    };
    for (long n = 0;; ++n) {
        Run run;
        editor::TextureSession session;
        session.keepHistory(std::make_unique<editor::UndoRing>(5));
        session.resize({300, 260});
        session.loadSlot(0, Bitmap(300, 260, editor::rgb(0xFF0000)));
        session.loadSlot(1, Bitmap(300, 260, editor::rgb(0x00FF00)));
        session.setTakesPart(0, true);
        session.setTakesPart(1, true);
        editor::FillSettings settings;
        settings.blend = editor::BlendMode::Copy;
        settings.seamless = true;
        settings.kind = editor::FillKind::Anywhere;
        session.setSettings(settings);
        session.setStepLimit(6);
        allocationsLeft = n;
        bool failed = false;
        try {
            session.fill(editor::FillKind::Free, run);
        } catch (const std::bad_alloc&) {
            failed = true;
        }
        allocationsLeft = -1;
        const Bitmap& t = session.texture();
        for (const auto& [x, y] : {std::pair{299, 0}, {0, 259}, {299, 259}}) {
            EXPECT_EQ(t.pixel(x, y), t.pixel(0, 0)) << "after failing allocation " << n;
        }
        if (!failed) {
            EXPECT_EQ(session.history()->count(), 4);
            break;
        }
    }
}

} // namespace
