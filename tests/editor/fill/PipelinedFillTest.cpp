#include "SessionWithHistory.h"
#include "editor/paint/PiecePipeline.h"
#include "editor/session/TextureSession.h"
#include "editor/stamps/StampReplay.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using editor::Bitmap;
using editor::BlendMode;
using editor::FillKind;

namespace {

constexpr int kThreadCounts[] = {2, 8};
constexpr std::uint64_t kSeed = 1234;

// A picture whose every pixel differs, with alpha falling off to the right when `soft`, on a
// white background (the cut-out's key) around its middle.
Bitmap patterned(int w, int h, bool soft) {
    Bitmap picture(w, h);
    for (int y = 0; y < h; ++y) {
        editor::Bitmap::Pixel* row = picture.row(y);
        for (int x = 0; x < w; ++x) {
            const bool border = x == 0 || y == 0 || x == w - 1 || y == h - 1;
            const std::uint32_t alpha = soft ? 255u - std::uint32_t(x * 200 / w) : 255u;
            const std::uint32_t rgb = border ? 0xFFFFFFu : 0x102030u * std::uint32_t(x + 3 * y);
            row[x] = (alpha << 24) | (rgb & 0xFFFFFFu);
        }
    }
    return picture;
}

class Control : public editor::FrontEndFillControl {
public:
    std::function<void(int pass)> between;
    bool looks = true;
    bool running() override { return running_; }
    bool looksBetweenPasses() const override { return looks; }
    void stop() override { running_ = false; }
    void afterPass() override {
        if (between) {
            between(++passes_);
        }
    }

private:
    bool running_ = true;
    int passes_ = 0;
};

// Turned alone, a piece painted by Kopie stays premultiplied; shifted in colour too, it does not.
enum class Varied { No, Turned, TurnedAndShifted };

struct FillCase {
    FillKind kind;
    BlendMode blend;
    Varied varied;
    int spacing;
    bool cutOut;
};

std::string nameOf(const FillCase& c) {
    return "kind " + std::to_string(int(c.kind)) + ", blend " + std::to_string(int(c.blend)) +
           ", varied " + std::to_string(int(c.varied)) + ", spacing " + std::to_string(c.spacing) +
           (c.cutOut ? ", cut out" : "");
}

editor::TextureSession sessionFor(const FillCase& c) {
    editor::TextureSession session;
    session.loadSlot(0, patterned(9, 7, true));
    session.loadSlot(3, patterned(6, 11, false));
    session.setTakesPart(0, true);
    session.setTakesPart(3, true);
    editor::FillSettings fill;
    fill.kind = c.kind;
    fill.blend = c.blend;
    fill.orientation = editor::OrientationMode::Rotate;
    fill.spacing = c.spacing;
    fill.weights[3] = 3;
    session.setSettings(fill);
    editor::StampSettings stamp;
    if (c.varied == Varied::Turned) {
        stamp.variation = {40, 60, 150, 0, 0, 0};
    } else if (c.varied == Varied::TurnedAndShifted) {
        stamp.variation = {40, 60, 150, 30, 20, 20};
    }
    stamp.cutOut.on = c.cutOut;
    stamp.cutOut.softEdge = c.cutOut ? 2 : 0;
    session.setStampSettings(stamp);
    session.resize({61, 47});
    // The area kinds end by themselves only where the blend covers the base colour.
    session.setStepLimit(300);
    return session;
}

// Everything a fill leaves behind that a later step could see.
struct Outcome {
    Bitmap texture;
    Bitmap piece;
    editor::StampLog log;
    std::uint32_t nextDraw;

    bool operator==(const Outcome&) const = default;
};

Outcome fillWith(editor::TextureSession session, int threads,
                 const std::function<void(editor::TextureSession&, int)>& between = {}) {
    session.setFillThreads(threads);
    session.random().seed(kSeed);
    Control control;
    if (between) {
        control.between = [&](int pass) { between(session, pass); };
    }
    session.fill(session.settings().kind, control);
    return {session.texture(), session.piece(), session.stampLog(), session.random().next()};
}

std::vector<FillCase> everyCase() {
    std::vector<FillCase> cases;
    for (const FillKind kind : {FillKind::Anywhere, FillKind::Free, FillKind::Remaining}) {
        for (const BlendMode blend : {BlendMode::Copy, BlendMode::Darker, BlendMode::Lighter}) {
            for (const Varied varied : {Varied::No, Varied::Turned, Varied::TurnedAndShifted}) {
                for (const int spacing : {0, 5}) {
                    for (const bool cutOut : {false, true}) {
                        cases.push_back({kind, blend, varied, spacing, cutOut});
                    }
                }
            }
        }
    }
    return cases;
}

} // namespace

TEST(PipelinedFill, AnyThreadCountGivesTheSameTexturePieceLogAndDraws) {
    for (const FillCase& c : everyCase()) {
        SCOPED_TRACE(nameOf(c));
        const Outcome alone = fillWith(sessionFor(c), 1);
        ASSERT_FALSE(alone.log.stamps.empty());
        for (const int threads : kThreadCounts) {
            SCOPED_TRACE(threads);
            EXPECT_TRUE(fillWith(sessionFor(c), threads) == alone);
        }
    }
}

// What the window may do between two passes: change a setting the draws depend on, load a slot,
// draw from the source (a single step clicked inside the fill), change the texture's size.
TEST(PipelinedFill, ChangesBetweenPassesTakeEffectAtTheNextPassAsWithOneThread) {
    bool drawing = true;
    const std::function<void(editor::TextureSession&, int)> meddle =
        [&drawing](editor::TextureSession& session, int pass) {
            if (pass == 20) {
                editor::StampSettings stamp = session.stampSettings();
                stamp.variation.angle = 90;
                session.setStampSettings(stamp);
                editor::FillSettings fill = session.settings();
                fill.spacing = 4;
                session.setSettings(fill);
            } else if (pass == 40) {
                session.loadSlot(0, patterned(5, 5, false));
            } else if (pass == 60 && drawing) {
                session.random().below(1000);
            } else if (pass == 80) {
                editor::FillSettings fill = session.settings();
                fill.kind = FillKind::Free;
                fill.blend = BlendMode::Lighter;
                session.setSettings(fill);
            } else if (pass == 100) {
                session.resize({40, 40});
            }
        };
    for (const FillKind kind : {FillKind::Anywhere, FillKind::Remaining}) {
        FillCase c{kind, BlendMode::Darker, Varied::TurnedAndShifted, 0, false};
        SCOPED_TRACE(nameOf(c));
        const Outcome alone = fillWith(sessionFor(c), 1, meddle);
        for (const int threads : kThreadCounts) {
            SCOPED_TRACE(threads);
            EXPECT_TRUE(fillWith(sessionFor(c), threads, meddle) == alone);
        }
        // The draw in between counts: without it the rest of the run differs.
        drawing = false;
        EXPECT_FALSE(fillWith(sessionFor(c), 1, meddle) == alone);
        drawing = true;
    }
}

// Nobody looks between passes (the command-line tool), so placements anywhere are painted later
// by bands of rows: on a texture several tile rows tall, with wraps across the bands' edges,
// more placements than wait at once, and snapshots every tenth paint that must hold every paint
// before them. Unturned pieces are painted from the slot's picture itself, with no copy.
TEST(PipelinedFill, AnUnwatchedFillPaintedByBandsGivesTheSameBytesAndSnapshots) {
    const auto fill = [](const FillCase& c, editor::OrientationMode orientation, int threads,
                         FillKind startedAs) {
        editor::TextureSession session = withHistory(61, 300);
        editor::TextureSession settings = sessionFor(c);
        for (const int k : {0, 3}) {
            session.loadSlot(k, settings.slot(k).picture);
            session.setTakesPart(k, true);
        }
        editor::FillSettings fill = settings.settings();
        fill.orientation = orientation;
        session.setSettings(fill);
        session.setStampSettings(settings.stampSettings());
        // The run's last piece differs from the one painted at its last snapshot, so a piece
        // left behind from there shows.
        session.setStepLimit(1505);
        session.setFillThreads(threads);
        session.random().seed(kSeed);
        Control control;
        control.looks = false;
        session.fill(startedAs, control);
        std::vector<Bitmap> states{session.texture(), session.piece()};
        session.undo();
        states.push_back(session.texture());
        return std::pair{states, session.stampLog()};
    };
    for (const BlendMode blend : {BlendMode::Copy, BlendMode::Darker, BlendMode::Lighter}) {
        for (const auto orientation :
             {editor::OrientationMode::Rotate, editor::OrientationMode::None}) {
            // Started as a free-area fill, an anywhere fill snapshots every tenth paint.
            for (const FillKind startedAs : {FillKind::Anywhere, FillKind::Free}) {
                const FillCase c{FillKind::Anywhere, blend, Varied::No, 0, false};
                SCOPED_TRACE(nameOf(c) + ", orientation " + std::to_string(int(orientation)) +
                             ", started as " + std::to_string(int(startedAs)));
                const auto alone = fill(c, orientation, 1, startedAs);
                for (const int threads : kThreadCounts) {
                    SCOPED_TRACE(threads);
                    EXPECT_TRUE(fill(c, orientation, threads, startedAs) == alone);
                }
            }
        }
    }
}

TEST(PipelinedReplay, AnyThreadCountPaintsEveryMapAsStampAfterStamp) {
    for (const FillCase& c :
         {FillCase{FillKind::Anywhere, BlendMode::Darker, Varied::TurnedAndShifted, 0, true},
          FillCase{FillKind::Anywhere, BlendMode::Copy, Varied::Turned, 0, true}}) {
        SCOPED_TRACE(nameOf(c));
        const Outcome filled = fillWith(sessionFor(c), 1);
        std::vector<Bitmap> pictures(4);
        pictures[0] = patterned(9, 7, true);
        pictures[3] = patterned(6, 11, false);
        for (const editor::MapKind kind : {editor::MapKind::Color, editor::MapKind::Height,
                                           editor::MapKind::Normal, editor::MapKind::Mask}) {
            SCOPED_TRACE(int(kind));
            editor::ReplayMap map;
            map.kind = kind;
            map.mask = editor::MaskKind::PerStamp;
            map.slotCount = 4;
            const editor::Rgb empty = editor::emptyAreaOf(kind, filled.log.base);
            Bitmap alone(filled.log.width, filled.log.height, empty);
            Bitmap piece;
            for (std::size_t k = 0; k < filled.log.stamps.size(); ++k) {
                const editor::StampRecord& record = filled.log.stamps[k];
                editor::replayStamp(alone, piece, pictures[std::size_t(record.slot)], record, map,
                                    std::int64_t(k));
            }
            if (kind == editor::MapKind::Color) {
                EXPECT_TRUE(alone == filled.texture);
            }
            for (const int threads : {1, 2, 8}) {
                SCOPED_TRACE(threads);
                Bitmap texture(filled.log.width, filled.log.height, empty);
                editor::replayStamps(texture, pictures, filled.log.stamps, map, threads);
                EXPECT_TRUE(texture == alone);
            }
        }
    }
}

// A fill paints turned pieces under Kopie premultiplied, yet leaves the piece as any other
// blend does: in straight form, for the window to show and to place by hand.
TEST(PipelinedFill, ThePieceLeftBehindIsStraightUnderEveryBlend) {
    for (const Varied varied : {Varied::Turned, Varied::TurnedAndShifted}) {
        const FillCase darker{FillKind::Anywhere, BlendMode::Darker, varied, 0, true};
        const Outcome straight = fillWith(sessionFor(darker), 1);
        for (const int threads : {1, 2}) {
            SCOPED_TRACE(threads);
            FillCase copy = darker;
            copy.blend = BlendMode::Copy;
            const Outcome painted = fillWith(sessionFor(copy), threads);
            EXPECT_TRUE(painted.piece == straight.piece);
            EXPECT_EQ(painted.nextDraw, straight.nextDraw);
        }
    }
}

// A piece that cannot be made fails when its turn comes, after the pieces before it.
TEST(PiecePipeline, AFailedPieceFailsInItsTurn) {
    for (const int threads : {1, 3}) {
        SCOPED_TRACE(threads);
        editor::PiecePipeline pipeline(threads, 4);
        for (int k = 0; k < 4; ++k) {
            pipeline.order([k](Bitmap& piece) {
                if (k == 2) {
                    throw std::length_error("too large");
                }
                piece = Bitmap(k + 1, 1);
            });
        }
        Bitmap piece;
        pipeline.take(piece);
        EXPECT_EQ(piece.width(), 1);
        pipeline.skip();
        EXPECT_THROW(pipeline.take(piece), std::length_error);
        pipeline.take(piece);
        EXPECT_EQ(piece.width(), 4);
        EXPECT_TRUE(pipeline.empty());
    }
}
