// The window's own cost on top of the pixel core: a free-area fill run through the real window,
// plain and wrapped around, against the same placements made by the core alone; a mouse drop
// against a memcpy of the texture it snapshots; the 960 x 710 view of a 4096 x 4096 texture at
// 1/4, plain and wrapped around, repainted against a plain fill of the same area. First, before
// any benchmark raises it, the peak resident memory of the shown window after 100 small stamps
// on a 4096 x 4096 texture.
#include "LargeScreen.h"
#include "MainWindowAccess.h"
#include "editor/history/UndoRing.h"
#include "editor/paint/Orientation.h"
#include "editor/paint/PiecePipeline.h"
#include "editor/paint/Placement.h"
#include "platform/ScriptedPrompts.h"
#include "widgets/BevelPanel.h"
#include "widgets/PictureView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

#include "RatioReport.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// The core-alone and window fills both seed with this, so each iteration repeats the same random
// sequence.
constexpr std::uint64_t kSeed = 42;
// 1024 × 1024 = 1,048,576 pixels, so the free fill gives up after 10,485 consecutive misses.
constexpr int kSide = 1024;

editor::Bitmap slotPicture(editor::Rgb c) {
    editor::Bitmap b(32, 32, c);
    // A single white pixel off the flat colour makes each of the eight orientations a different
    // piece.
    b.setPixel(16, 16, editor::white); // not flat, so orientation matters
    return b;
}

// Member order matters: prompts exist before the window that takes them, and the access wrapper
// wraps the finished window. The constructor gives the window the same texture size, slot pictures
// and rotation the core-alone fill uses.
struct Window {
    platform::ScriptedPrompts prompts;
    MainWindow window{prompts};
    MainWindowAccess w{window};

    Window() {
        w.session().editTexture([](editor::Bitmap& t) { t.setSize(kSide, kSide); });
        w.image("textureImage")->setGeometry(0, 0, kSide, kSide);
        // The colours match those in BM_FreeFillCoreAlone and BM_VariedFillCoreAlone, so both
        // sides stamp the same pieces.
        for (int k = 0; k < 2; ++k) {
            w.session().loadSlot(
                k, slotPicture(k == 0 ? editor::rgb(0x404040) : editor::rgb(0x602020)));
            w.slotButton(k)->setDown(true);
        }
        // Rotation is on, matching the core-alone fill's random.below(8), which picks among eight
        // orientations.
        w.toggle("rotateToggle")->setDown(true);
    }
};

// Through the window's own key handling, as a user would.
void pressKey(QWidget& window, int key, Qt::KeyboardModifiers modifiers = {}) {
    // sendEvent delivers the event synchronously, so its effect is in place when pressKey returns.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(&window, &press);
}

// The free-area fill's passes with no window: the same draws, pieces, paints and snapshots.
void fillWithCoreAlone(editor::Bitmap& texture, const std::vector<editor::Bitmap>& pictures,
                       editor::UndoRing& ring) {
    // A fresh source with the fixed seed each call makes every iteration draw the same placements.
    editor::RandomSource random(kSeed);
    editor::Bitmap piece;
    editor::PaintCounter paintCounter;
    int misses = 0;
    const editor::Rgb base = editor::white;
    while (true) {
        // Four draws per pass, in this order: slot, orientation, x, y. Reordering them changes
        // every placement after the first.
        const editor::Bitmap& slot = pictures[random.below(2)];
        editor::orientPiece(piece, slot, random.below(8));
        const int x = random.below(kSide);
        const int y = random.below(kSide);
        // A spot whose pixel is no longer the base colour is a miss. The fill ends once misses
        // exceed kSide × kSide / 100, that is on the 10,486th miss in a row.
        if (texture.pixel(x, y) != base) {
            if (kSide * kSide / 100 < ++misses) {
                break;
            }
            continue;
        }
        // Any hit resets the count, so only an unbroken run of misses ends the fill.
        misses = 0;
        // With wrapping on, a piece near an edge is split into up to placement.count parts, each
        // painted at its wrapped position.
        const editor::Placement placement =
            editor::placePiece({x, y}, piece.size(), {kSide, kSide}, true);
        for (int k = 0; k < placement.count; ++k) {
            editor::paintPart(texture, piece, placement.parts[k], editor::BlendMode::Darker);
            // The counter decides which paints are followed by a snapshot into the undo ring.
            if (paintCounter.countPaint()) {
                ring.push(texture);
            }
        }
    }
    // A snapshot still owed after the last paint is taken here, so the final state is recorded.
    if (paintCounter.owesSnapshotAtEnd()) {
        ring.push(texture);
    }
}

void BM_FreeFillCoreAlone(benchmark::State& state) {
    const std::vector<editor::Bitmap> pictures = {slotPicture(editor::rgb(0x404040)),
                                                  slotPicture(editor::rgb(0x602020))};
    // The ring lives across iterations, so later iterations push into a ring that is already full.
    editor::UndoRing ring(100);
    for (auto _ : state) {
        state.PauseTiming();
        // Allocating the blank texture is kept out of the timed part.
        editor::Bitmap texture(kSide, kSide);
        state.ResumeTiming();
        fillWithCoreAlone(texture, pictures, ring);
        benchmark::DoNotOptimize(texture.data());
    }
}

// Shown, so that the fill's changes are painted as a user would see them.
void freeFillThroughWindow(benchmark::State& state, bool wrapped) {
    // Building and showing the window happen once, outside the timed loop.
    Window window;
    MainWindowAccess& w = window.w;
    window.window.show();
    if (wrapped) {
        // W turns on the wrapped view before any fill, so every iteration fills in that mode.
        pressKey(window.window, Qt::Key_W);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Resetting the texture and reseeding before each fill give every iteration the same work.
        w.session().editTexture([](editor::Bitmap& t) { t = editor::Bitmap(kSide, kSide); });
        w.random().seed(kSeed);
        state.ResumeTiming();
        w.toggle("freeFillButton")->setDown(true);
        window.window.startFill(editor::FillKind::Free);
        benchmark::DoNotOptimize(w.texture().data());
    }
}

// A varied fill anywhere (turned by up to 180 degrees, scaled from 75 to 125 percent), through
// the shown window and by the model alone, both with a thread per processor making pieces.
constexpr int kVariedStamps = 5000;

// The variation turns pieces by up to 180 degrees and scales them from 75 to 125 percent.
editor::StampSettings variedStamps() {
    editor::StampSettings stamp;
    stamp.variation.angle = 180;
    stamp.variation.scaleMin = 75;
    stamp.variation.scaleMax = 125;
    return stamp;
}

// No user is present to stop the fill: running() stays true unless stop() is called.
class UnattendedControl : public editor::FrontEndFillControl {
public:
    bool running() override { return running_; }
    void stop() override { running_ = false; }

private:
    bool running_ = true;
};

// The session is set up as the Window constructor sets up the window: two slots taking part,
// rotation on, the varied stamps, a 5000-step limit, and one fill thread per processor.
void BM_VariedFillCoreAlone(benchmark::State& state) {
    editor::TextureSession session;
    for (int k = 0; k < 2; ++k) {
        session.loadSlot(k, slotPicture(k == 0 ? editor::rgb(0x404040) : editor::rgb(0x602020)));
        session.setTakesPart(k, true);
    }
    editor::FillSettings settings;
    settings.orientation = editor::OrientationMode::Rotate;
    session.setSettings(settings);
    session.setStampSettings(variedStamps());
    session.setStepLimit(kVariedStamps);
    session.setFillThreads(editor::processorCount());
    for (auto _ : state) {
        state.PauseTiming();
        session.editTexture([](editor::Bitmap& t) { t = editor::Bitmap(kSide, kSide); });
        session.random().seed(kSeed);
        state.ResumeTiming();
        // A fresh control each iteration keeps a stop from an earlier fill from carrying over.
        UnattendedControl control;
        session.fill(editor::FillKind::Anywhere, control);
        benchmark::DoNotOptimize(session.texture().data());
    }
}

void BM_VariedFillThroughWindow(benchmark::State& state) {
    Window window;
    MainWindowAccess& w = window.w;
    window.window.show();
    w.session().setStampSettings(variedStamps());
    w.session().setStepLimit(kVariedStamps);
    for (auto _ : state) {
        state.PauseTiming();
        w.session().editTexture([](editor::Bitmap& t) { t = editor::Bitmap(kSide, kSide); });
        w.random().seed(kSeed);
        state.ResumeTiming();
        w.toggle("randomFillButton")->setDown(true);
        window.window.startFill(editor::FillKind::Anywhere);
        benchmark::DoNotOptimize(w.texture().data());
    }
}

void BM_FreeFillThroughWindow(benchmark::State& state) {
    freeFillThroughWindow(state, false);
}

void BM_FreeFillThroughWrappedView(benchmark::State& state) {
    freeFillThroughWindow(state, true);
}

// 2048 × 2048 × 4 = 16,777,216 bytes: the copy the drop is measured against.
constexpr int kDropTexture = 2048;

void BM_MemcpyOfDropTexture(benchmark::State& state) {
    const editor::Bitmap source(kDropTexture, kDropTexture);
    editor::Bitmap target(kDropTexture, kDropTexture);
    const std::size_t bytes = std::size_t{kDropTexture} * kDropTexture * 4;
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
    }
}

void BM_MouseDrop(benchmark::State& state) {
    Window window;
    MainWindowAccess& w = window.w;
    w.session().editTexture(
        [](editor::Bitmap& t) { t = editor::Bitmap(kDropTexture, kDropTexture); });
    widgets::PictureView* texture = w.image("textureImage");
    texture->setGeometry(0, 0, kDropTexture, kDropTexture);
    w.session().setPiece(editor::Bitmap(256, 256, editor::rgb(0x303030)));
    // The drop point moves 997 columns each time. Since 997 is odd, the steps 100, 1097, 46, 1043,
    // ... reach every column before any repeats.
    int x = 100;
    auto drop = [texture, &x] {
        x = (x + 997) % kDropTexture;
        emit texture->pressed(Qt::LeftButton, QPoint(x, 500));
        emit texture->released(Qt::LeftButton, QPoint(x, 500));
    };
    // Once the ring has gone round, a snapshot reuses its entry's memory: measure that state.
    for (int i = 0; i < 100; ++i) {
        drop();
    }
    for (auto _ : state) {
        drop();
    }
}

constexpr int kViewTexture = 4096;

// The texture area's contents rendered into an image of the screen's pixel format.
struct ViewPaint {
    platform::ScriptedPrompts prompts;
    MainWindow window{prompts};
    MainWindowAccess w{window};
    QRect view;
    QImage target;

    // Every pixel is computed from x and y, so neighbouring pixels differ and the shrunken view is
    // never a flat colour.
    explicit ViewPaint(bool wrapped) {
        window.show();
        w.session().resize({kViewTexture, kViewTexture});
        w.session().editTexture([](editor::Bitmap& t) {
            for (int y = 0; y < t.height(); ++y) {
                for (int x = 0; x < t.width(); ++x) {
                    t.setPixel(
                        x, y, editor::Rgb{static_cast<std::uint32_t>(x * 0x010203 ^ y * 0x030201)});
                }
            }
        });
        // Two Ctrl+Minus presses bring the view to 1/4, where the 4096 texture spans 1024 view
        // pixels.
        pressKey(window, Qt::Key_Minus, Qt::ControlModifier);
        pressKey(window, Qt::Key_Minus, Qt::ControlModifier);
        if (wrapped) {
            pressKey(window, Qt::Key_W);
            // Half a repeat across and down: four copies meet in the view.
            for (int k = 0; k < kViewTexture / 4 / 2 / 64; ++k) {
                pressKey(window, Qt::Key_Right);
                pressKey(window, Qt::Key_Down);
            }
        }
        // The target image is exactly the texture area's size, so each render covers the whole
        // visible view.
        view = w.panel("textureArea")->rect();
        target = QImage(view.size(), QImage::Format_RGB32);
        paint(); // shrinks the texture once; the repaints below find it up to date
    }
    // Only the picture widget renders, into an offscreen image; nothing reaches the screen.
    void paint() { w.image("textureImage")->render(&target, QPoint(), QRegion(view)); }
};

void BM_FillOfView(benchmark::State& state) {
    ViewPaint shown(false);
    for (auto _ : state) {
        // The baseline: one flat fill over the same area, in the same pixel format.
        QPainter painter(&shown.target);
        painter.fillRect(shown.view, QColor(0x80, 0x40, 0x20));
    }
    benchmark::DoNotOptimize(shown.target.constBits());
}

void BM_RepaintOfQuarterView(benchmark::State& state) {
    ViewPaint shown(false);
    for (auto _ : state) {
        shown.paint();
    }
    benchmark::DoNotOptimize(shown.target.constBits());
}

void BM_RepaintOfWrappedQuarterView(benchmark::State& state) {
    ViewPaint shown(true);
    for (auto _ : state) {
        shown.paint();
    }
    benchmark::DoNotOptimize(shown.target.constBits());
}

// VmHWM, the most memory the process has had resident.
std::size_t peakResidentBytes() {
    // /proc/self/status is read a token at a time. A key that does not match has the rest of its
    // line skipped, and the value after VmHWM: is in kB.
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            std::size_t kib = 0;
            status >> kib;
            return kib * 1024;
        }
        status.ignore(1024, '\n');
    }
    // This gives 0 when no VmHWM line is found.
    return 0;
}

void printPeakAfterStamps() {
    constexpr int kLarge = 4096;
    // 1 << 30 bytes: the 1 GiB bound the printed figure is measured against.
    constexpr std::size_t kLimit = std::size_t{1} << 30;
    Window window;
    MainWindowAccess& w = window.w;
    w.session().editTexture([](editor::Bitmap& t) { t = editor::Bitmap(kLarge, kLarge); });
    widgets::PictureView* texture = w.image("textureImage");
    texture->setGeometry(0, 0, kLarge, kLarge);
    w.session().setPiece(editor::Bitmap(64, 64, editor::rgb(0x303030)));
    window.window.show();
    std::mt19937 random(7);
    std::uniform_int_distribution<int> at(0, kLarge - 1);
    for (int k = 0; k < 100; ++k) {
        const int x = at(random);
        const int y = at(random);
        emit texture->pressed(Qt::LeftButton, QPoint(x, y));
        emit texture->released(Qt::LeftButton, QPoint(x, y));
        // Processing events after each stamp lets queued repaints run, so their memory counts
        // toward the peak.
        QCoreApplication::processEvents();
    }
    const std::size_t peak = peakResidentBytes();
    // The figure is printed in MiB and as a fraction of 1 GiB; "met" means the peak stayed under 1
    // GiB.
    std::printf(
        "Peak resident after 100 stamps on 4096x4096: %zu MiB = %.2f x 1 GiB (goal < 1) %s\n",
        peak >> 20, double(peak) / double(kLimit), peak < kLimit ? "met" : "not met");
}

} // namespace

// The fill benchmarks run a fixed three iterations each.
BENCHMARK(BM_FreeFillCoreAlone)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FreeFillThroughWindow)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FreeFillThroughWrappedView)->Unit(benchmark::kMillisecond)->Iterations(3);
// By the CPU time of the whole process: the workers' time counts too.
BENCHMARK(BM_VariedFillCoreAlone)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_VariedFillThroughWindow)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->MeasureProcessCPUTime();
BENCHMARK(BM_MemcpyOfDropTexture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MouseDrop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillOfView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintOfQuarterView)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintOfWrappedQuarterView)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // This is called before the QApplication is built, since the platform is fixed when the
    // QApplication is constructed.
    useLargeOffscreenScreen();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // This runs before the benchmarks, so their allocations have not yet raised the process's
    // VmHWM.
    printPeakAfterStamps();
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatio(reporter, "BM_FreeFillThroughWindow", "BM_FreeFillCoreAlone", 2.0);
    printRatio(reporter, "BM_FreeFillThroughWrappedView", "BM_FreeFillCoreAlone", 2.0);
    printRatio(reporter, "BM_VariedFillThroughWindow", "BM_VariedFillCoreAlone", 1.3);
    printRatio(reporter, "BM_MouseDrop", "BM_MemcpyOfDropTexture", 3.0);
    printRatio(reporter, "BM_RepaintOfQuarterView", "BM_FillOfView", 3.0);
    printRatio(reporter, "BM_RepaintOfWrappedQuarterView", "BM_FillOfView", 3.0);
    benchmark::Shutdown();
    return 0;
}
