// The pixel core's hot paths, each timed next to a baseline in the same run. The summary at the
// end gives every figure as a ratio to its baseline, with the goal it has to meet.

#include "editor/fill/PoissonDisc.h"
#include "editor/fill/RandomSource.h"
#include "editor/history/UndoRing.h"
#include "editor/paint/CutOut.h"
#include "editor/paint/Orientation.h"
#include "editor/paint/Parquet.h"
#include "editor/paint/Placement.h"
#include "editor/paint/Resample.h"
#include "editor/raster/Bitmap.h"
#include "editor/raster/TileGrid.h"
#include "editor/stamps/Stamp.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using editor::Bitmap;
using editor::Rgb;
using Pixel = Bitmap::Pixel;

constexpr int kPart = 512;
constexpr int kViewWidth = 960;
constexpr int kViewHeight = 710;
constexpr int kTexture = 1024;
constexpr int kLarge = 4096;
constexpr int kStamp = 64;

Bitmap noise(int width, int height, unsigned seed) {
    Bitmap bitmap(width, height);
    std::mt19937 random(seed);
    std::generate_n(bitmap.data(), std::size_t(width) * height,
                    [&] { return 0xFF000000u | (random() & 0xFFFFFF); });
    return bitmap;
}

// Copies one buffer into each of `targets` buffers in turn.
void memcpyPixels(benchmark::State& state, int width, int height, int targets) {
    const std::vector<Pixel> from(std::size_t(width) * height, 0xFF123456u);
    std::vector<std::vector<Pixel>> to(std::size_t(targets), std::vector<Pixel>(from.size()));
    std::size_t next = 0;
    for (auto _ : state) {
        std::memcpy(to[next].data(), from.data(), from.size() * sizeof(Pixel));
        next = (next + 1) % to.size();
        benchmark::ClobberMemory();
    }
}

void paint(benchmark::State& state, editor::BlendMode mode) {
    Bitmap texture = noise(kPart, kPart, 1);
    const Bitmap piece = noise(kPart, kPart, 2);
    for (auto _ : state) {
        editor::paintPart(texture, piece, {0, 0, 0, 0, kPart, kPart}, mode);
        benchmark::ClobberMemory();
    }
}

// Every piece pixel partly transparent, so each one goes through the mix.
// Noise with every alpha short of opaque and transparent.
Bitmap noiseWithAlpha(int width, int height, unsigned seed) {
    Bitmap piece = noise(width, height, seed);
    std::mt19937 random(seed + 9);
    for (Pixel& p : std::span(piece.data(), std::size_t(width) * height)) {
        p = (p & 0xFFFFFF) | (1 + random() % 254) << 24;
    }
    return piece;
}

// In premultiplied form, each channel weighed by its alpha.
void premultiply(Bitmap& piece) {
    for (Pixel& p : std::span(piece.data(), std::size_t(piece.width()) * piece.height())) {
        const Pixel a = p >> 24;
        Pixel weighed = a << 24;
        for (int shift = 0; shift < 24; shift += 8) {
            weighed |= (((p >> shift) & 0xFF) * a + 127) / 255 << shift;
        }
        p = weighed;
    }
}

void paintWithAlpha(benchmark::State& state, editor::PieceAlpha alpha) {
    Bitmap texture = noise(kPart, kPart, 1);
    Bitmap piece = noiseWithAlpha(kPart, kPart, 2);
    if (alpha == editor::PieceAlpha::Premultiplied) {
        premultiply(piece);
    }
    for (auto _ : state) {
        editor::paintPart(texture, piece, {0, 0, 0, 0, kPart, kPart}, editor::BlendMode::Copy,
                          alpha);
        benchmark::ClobberMemory();
    }
}

// A stone on white: a disc of noise filling most of the picture, the corners the key colour.
void cutOut(benchmark::State& state) {
    Bitmap picture = noise(kPart, kPart, 12);
    for (int y = 0; y < kPart; ++y) {
        for (int x = 0; x < kPart; ++x) {
            const int dx = x - kPart / 2;
            const int dy = y - kPart / 2;
            if (dx * dx + dy * dy > kPart * kPart / 4) {
                picture.setPixel(x, y, editor::white);
            }
        }
    }
    const editor::CutOut settings{true, editor::white, 12, 2};
    for (auto _ : state) {
        editor::cutOut(picture, settings);
        benchmark::ClobberMemory();
    }
}

void fillView(benchmark::State& state) {
    Bitmap view(kViewWidth, kViewHeight);
    for (auto _ : state) {
        std::fill_n(view.data(), std::size_t(kViewWidth) * kViewHeight, 0xFF123456u);
        benchmark::ClobberMemory();
    }
}

void parquet(benchmark::State& state, int side) {
    const Bitmap texture = noise(side, side, 3);
    Bitmap view;
    for (auto _ : state) {
        editor::tileParquet(view, texture, {kViewWidth, kViewHeight});
        benchmark::ClobberMemory();
    }
}

// Paints a 64 x 64 stamp at a random place, as a piece dropped by hand would.
class Stamper {
public:
    explicit Stamper(unsigned seed) : random_(seed), piece_(noise(kStamp, kStamp, seed)) {}

    // Returns the tiles the stamp lies in.
    int stamp(Bitmap& texture) {
        std::uniform_int_distribution<int> x(0, texture.width() - kStamp);
        std::uniform_int_distribution<int> y(0, texture.height() - kStamp);
        const int left = x(random_);
        const int top = y(random_);
        texture.copyRect({left, top, left + kStamp, top + kStamp}, piece_, {0, 0, kStamp, kStamp});
        const auto across = [](int from) {
            return (from + kStamp - 1) / editor::kTileSide - from / editor::kTileSide + 1;
        };
        return across(left) * across(top);
    }

private:
    std::mt19937 random_;
    Bitmap piece_;
};

void stampPush(benchmark::State& state) {
    editor::UndoRing ring;
    Bitmap texture = noise(kLarge, kLarge, 4);
    Stamper stamper(5);
    ring.push(texture);
    for (auto _ : state) {
        state.PauseTiming();
        stamper.stamp(texture);
        state.ResumeTiming();
        ring.push(texture);
        benchmark::ClobberMemory();
    }
}

// Undo and redo in turn between the ring's last two entries.
void undoRedoInTurn(benchmark::State& state, editor::UndoRing& ring, Bitmap& texture) {
    bool back = true;
    for (auto _ : state) {
        (back ? ring.undo(texture) : ring.redo(texture));
        back = !back;
        benchmark::ClobberMemory();
    }
}

// Undo and redo in turn, each taking back or bringing back one stamp.
void stampUndo(benchmark::State& state) {
    editor::UndoRing ring;
    Bitmap texture = noise(kLarge, kLarge, 6);
    Stamper stamper(7);
    ring.push(texture);
    stamper.stamp(texture);
    ring.push(texture);
    undoRedoInTurn(state, ring, texture);
}

// The plain copy a push after a clear is held to: the texture, just cleared as before each such
// push, copied whole into one of two buffers.
void memcpyAfterClear(benchmark::State& state) {
    Bitmap texture(kTexture, kTexture);
    std::vector<std::vector<Pixel>> to(2, std::vector<Pixel>(std::size_t(kTexture) * kTexture));
    const Bitmap& shown = texture;
    Rgb colour = editor::rgb(0x563412);
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        colour.bgr ^= 0xFFFFFF;
        texture.setBrushColor(colour);
        texture.fillRect({0, 0, kTexture, kTexture});
        state.ResumeTiming();
        std::memcpy(to[next].data(), shown.data(), to[next].size() * sizeof(Pixel));
        next = (next + 1) % to.size();
        benchmark::ClobberMemory();
    }
}

// Every push follows a clear of the whole texture to the other of two colours. Two entries
// keep the memory small: once both are used, a push takes the memory the entry it replaces
// gave back, as a full ring of 100 does.
void clearPush(benchmark::State& state) {
    editor::UndoRing ring(2);
    Bitmap texture(kTexture, kTexture);
    Rgb colour = editor::rgb(0x563412);
    for (auto _ : state) {
        state.PauseTiming();
        colour.bgr ^= 0xFFFFFF;
        texture.setBrushColor(colour);
        texture.fillRect({0, 0, kTexture, kTexture});
        state.ResumeTiming();
        ring.push(texture);
        benchmark::ClobberMemory();
    }
}

// Two entries that differ everywhere: every step writes the whole texture.
void clearRestore(benchmark::State& state) {
    editor::UndoRing ring(2);
    Bitmap texture = noise(kTexture, kTexture, 8);
    ring.push(texture);
    texture.fillRect({0, 0, kTexture, kTexture});
    ring.push(texture);
    undoRedoInTurn(state, ring, texture);
}

// Places the piece centred, wrapping, with the default blend.
void paintCentred(Bitmap& texture, const Bitmap& piece) {
    const editor::Placement placement =
        editor::placePiece({kTexture / 2, kTexture / 2}, piece.size(), {kTexture, kTexture}, true);
    for (int k = 0; k < placement.count; ++k) {
        editor::paintPart(texture, piece, placement.parts[k], editor::BlendMode::Darker);
    }
}

// One stamp as the fill makes it: the slot oriented into the piece, then placed centred with
// the default blend; with a turn, the piece is resampled first.
void stamp(benchmark::State& state, const editor::Turn* turn) {
    Bitmap texture = noise(kTexture, kTexture, 11);
    const Bitmap slot = noise(kStamp, kStamp, 12);
    editor::Stamp drawn;
    if (turn) {
        drawn.turn = *turn;
    }
    Bitmap piece;
    for (auto _ : state) {
        editor::buildPiece(piece, slot, drawn);
        paintCentred(texture, piece);
        benchmark::ClobberMemory();
    }
}

constexpr editor::Turn kTurnedUp{30, 1.25};
constexpr editor::Turn kTurnedDown{30, 0.75};

// A piece with alpha turned and painted by Kopie, in the form given, as the fill does it.
void kopieTurned(benchmark::State& state, editor::PieceAlpha alpha) {
    Bitmap texture = noise(kTexture, kTexture, 11);
    const Bitmap slot = noiseWithAlpha(kStamp, kStamp, 12);
    editor::Stamp drawn;
    drawn.turn = kTurnedUp;
    Bitmap piece;
    for (auto _ : state) {
        editor::buildPiece(piece, slot, drawn, alpha);
        const editor::Placement placement = editor::placePiece(
            {kTexture / 2, kTexture / 2}, piece.size(), {kTexture, kTexture}, true);
        for (int k = 0; k < placement.count; ++k) {
            editor::paintPart(texture, piece, placement.parts[k], editor::BlendMode::Copy, alpha);
        }
        benchmark::ClobberMemory();
    }
}

// The turned stamp's two halves on their own, to show where its time goes: making the piece,
// and painting the piece made once before the timing.
void buildTurned(benchmark::State& state, const editor::Turn& turn) {
    const Bitmap slot = noise(kStamp, kStamp, 12);
    editor::Stamp drawn;
    drawn.turn = turn;
    Bitmap piece;
    for (auto _ : state) {
        editor::buildPiece(piece, slot, drawn);
        benchmark::ClobberMemory();
    }
}

void paintTurned(benchmark::State& state, const editor::Turn& turn) {
    Bitmap texture = noise(kTexture, kTexture, 11);
    editor::Stamp drawn;
    drawn.turn = turn;
    Bitmap piece;
    editor::buildPiece(piece, noise(kStamp, kStamp, 12), drawn);
    for (auto _ : state) {
        paintCentred(texture, piece);
        benchmark::ClobberMemory();
    }
}

// Evenly spaced stamps on a seamless texture: one iteration is one centre and its stamp, so the
// time is per stamp. D = 24 with a 32 x 32 piece, and D = 1 with a 1 x 1 piece, where a run puts
// a stamp on every pixel and the centres' search is nearly all the work. A run that has no room
// left starts over on a fresh texture, outside the timing.
struct Spacing {
    int distance;
    int piece;
};
constexpr Spacing kWideSpacing{24, 32};
constexpr Spacing kDenseSpacing{1, 1};

void spacedStamps(benchmark::State& state, int side, Spacing spacing) {
    const Bitmap piece = noise(spacing.piece, spacing.piece, 13);
    const Bitmap fresh(side, side);
    Bitmap texture = fresh;
    editor::RandomSource random(14);
    auto disc =
        std::make_unique<editor::PoissonDisc>(editor::Size{side, side}, spacing.distance, true);
    for (auto _ : state) {
        std::optional<editor::Point> centre = disc->next(random);
        if (!centre) {
            state.PauseTiming();
            texture = fresh;
            disc = std::make_unique<editor::PoissonDisc>(editor::Size{side, side}, spacing.distance,
                                                         true);
            state.ResumeTiming();
            centre = disc->next(random);
        }
        const editor::Placement placement = editor::placePiece(
            {centre->x, centre->y}, {spacing.piece, spacing.piece}, {side, side}, true);
        for (int k = 0; k < placement.count; ++k) {
            editor::paintPart(texture, piece, placement.parts[k], editor::BlendMode::Darker);
        }
        benchmark::ClobberMemory();
    }
}

std::size_t residentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * std::size_t(sysconf(_SC_PAGESIZE));
}

// History held after 100 pushes, each after a stamp on a 4096 x 4096 texture, against one
// texture plus every tile the stamps touched; the figure counted by the ring and the growth of
// resident memory while the history was built.
void printHistoryFigures() {
    Bitmap texture = noise(kLarge, kLarge, 9);
    Stamper stamper(10);
    const std::size_t resident = residentBytes();
    std::size_t touched = 0;
    {
        editor::UndoRing ring;
        ring.push(texture);
        for (int k = 0; k < 100; ++k) {
            touched += std::size_t(stamper.stamp(texture));
            ring.push(texture);
        }
        const std::size_t tileBytes = std::size_t(editor::kTileSide) * editor::kTileSide * 4;
        const double allowed =
            double(std::size_t(kLarge) * kLarge * sizeof(Pixel) + touched * tileBytes);
        const double counted = double(ring.bytes()) / allowed;
        const double grown = double(residentBytes() - resident) / allowed;
        std::printf("%-46s %7.2f  <= 1.5 x %s\n", "History of 100 stamps 4096x4096, bytes", counted,
                    counted <= 1.5 ? "met" : "MISSED");
        std::printf("%-46s %7.2f  <= 1.5 x %s\n", "  the same, resident growth", grown,
                    grown <= 1.5 ? "met" : "MISSED");
    }
}

// Keeps the console output and notes each benchmark's CPU time (steadier than wall time on a
// shared machine), the fastest repetition where there are several: on a shared machine the
// others measure the neighbours as well.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool fastest = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
            if (fastest || run.run_type == Run::RT_Iteration) {
                times[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> times;
};

struct Figure {
    const char* label;
    const char* measured;
    const char* baseline;
    bool bandwidth;   // the ratio is baseline time over measured time
    const char* goal; // none for a figure shown only for comparison
    double limit;
};

constexpr Figure kFigures[] = {
    {"Kopie paint 512x512, bandwidth vs memcpy", "paint/Kopie", "memcpy/512x512", true, ">=", 0.8},
    {"Dunkel paint 512x512, time vs memcpy", "paint/Dunkel", "memcpy/512x512", false, "<=", 2.0},
    {"Hell paint 512x512, time vs memcpy", "paint/Hell", "memcpy/512x512", false, "<=", 2.0},
    // The alpha paint and the turned stamps are held at the figures accepted on the shared
    // two-core machine, so that neither gets worse.
    {"Alpha paint 512x512, time vs memcpy", "paint/alpha", "memcpy/512x512", false, "<=", 2.6},
    {"  premultiplied, time vs memcpy", "paint/alpha_premultiplied", "memcpy/512x512", false,
     nullptr, 0},
    {"Cut-out 512x512, 2-px soft edge, vs memcpy", "cutout/512x512", "memcpy/512x512", false,
     "<=", 4.0},
    {"Parquet 1x1 over 960x710, time vs fill", "parquet/1x1", "fill/960x710", false, "<=", 3.0},
    {"Parquet 256x256 over 960x710, time vs fill", "parquet/256x256", "fill/960x710", false,
     "<=", 3.0},
    {"Undo push after stamp 4096x4096, vs memcpy", "undo/stamp_push", "memcpy/4096x4096", false,
     "<=", 0.02},
    {"Undo of a stamp 4096x4096, vs memcpy", "undo/stamp_undo", "memcpy/4096x4096", false,
     "<=", 0.02},
    {"Undo push after clear 1024x1024, vs memcpy", "undo/clear_push", "memcpy/1024x1024_cleared",
     false, "<=", 1.5},
    {"  the same, vs memcpy of an idle texture", "undo/clear_push", "memcpy/1024x1024", false,
     nullptr, 0},
    {"Undo restore after clear 1024x1024, vs memcpy", "undo/clear_restore", "memcpy/1024x1024",
     false, "<=", 1.5},
    {"Stamp 64x64 turned 30 deg at 125 %, vs plain", "stamp/turned_125", "stamp/plain", false,
     "<=", 15.0},
    {"  its piece made, vs the plain stamp", "stamp/turned_125_build", "stamp/plain", false,
     nullptr, 0},
    {"  its piece painted, vs the plain stamp", "stamp/turned_125_paint", "stamp/plain", false,
     nullptr, 0},
    {"Stamp 64x64 turned 30 deg at 75 %, vs plain", "stamp/turned_75", "stamp/plain", false,
     "<=", 15.0},
    {"  its piece made, vs the plain stamp", "stamp/turned_75_build", "stamp/plain", false, nullptr,
     0},
    {"  its piece painted, vs the plain stamp", "stamp/turned_75_paint", "stamp/plain", false,
     nullptr, 0},
    // Kopie keeps a turned piece premultiplied, which spares turning it back.
    {"Turned Kopie stamp, premultiplied vs straight", "stamp/kopie_premultiplied",
     "stamp/kopie_straight", false, "<=", 1.0},
    {"Spaced stamp D=24 on 4096x4096, vs 1024x1024", "spaced/4096x4096", "spaced/1024x1024", false,
     "<=", 1.3},
    {"Spaced stamp D=1 on 4096x4096, vs 1024x1024", "spaced1/4096x4096", "spaced1/1024x1024", false,
     "<=", 1.3},
};

void printSummary(const std::map<std::string, double>& times) {
    std::printf("\n%-46s %7s  %s\n", "figure", "ratio", "goal");
    for (const Figure& f : kFigures) {
        const auto measured = times.find(f.measured);
        const auto baseline = times.find(f.baseline);
        if (measured == times.end() || baseline == times.end()) {
            continue; // filtered out on the command line
        }
        const double ratio =
            f.bandwidth ? baseline->second / measured->second : measured->second / baseline->second;
        const bool met = f.bandwidth ? ratio >= f.limit : ratio <= f.limit;
        if (!f.goal) {
            std::printf("%-46s %7.3f  for comparison\n", f.label, ratio);
            continue;
        }
        std::printf("%-46s %7.3f  %s %g %s\n", f.label, ratio, f.goal, f.limit,
                    met ? "met" : "MISSED");
    }
}

void registerAll() {
    const auto add = [](const char* name, auto fn) {
        benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5)
            ->ComputeStatistics(
                "min",
                [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
            ->ReportAggregatesOnly(true);
    };
    add("memcpy/512x512", [](benchmark::State& s) { memcpyPixels(s, kPart, kPart, 1); });
    add("paint/Kopie", [](benchmark::State& s) { paint(s, editor::BlendMode::Copy); });
    add("paint/Dunkel", [](benchmark::State& s) { paint(s, editor::BlendMode::Darker); });
    add("paint/Hell", [](benchmark::State& s) { paint(s, editor::BlendMode::Lighter); });
    add("paint/alpha",
        [](benchmark::State& s) { paintWithAlpha(s, editor::PieceAlpha::Straight); });
    add("paint/alpha_premultiplied",
        [](benchmark::State& s) { paintWithAlpha(s, editor::PieceAlpha::Premultiplied); });
    add("cutout/512x512", cutOut);
    add("fill/960x710", fillView);
    add("parquet/1x1", [](benchmark::State& s) { parquet(s, 1); });
    add("parquet/256x256", [](benchmark::State& s) { parquet(s, 256); });
    add("memcpy/1024x1024", [](benchmark::State& s) { memcpyPixels(s, kTexture, kTexture, 2); });
    add("memcpy/1024x1024_cleared", memcpyAfterClear);
    add("memcpy/4096x4096", [](benchmark::State& s) { memcpyPixels(s, kLarge, kLarge, 1); });
    add("undo/stamp_push", stampPush);
    add("undo/stamp_undo", stampUndo);
    add("undo/clear_push", clearPush);
    add("undo/clear_restore", clearRestore);
    add("stamp/plain", [](benchmark::State& s) { stamp(s, nullptr); });
    add("stamp/turned_125", [](benchmark::State& s) { stamp(s, &kTurnedUp); });
    add("stamp/turned_75", [](benchmark::State& s) { stamp(s, &kTurnedDown); });
    add("stamp/turned_125_build", [](benchmark::State& s) { buildTurned(s, kTurnedUp); });
    add("stamp/turned_125_paint", [](benchmark::State& s) { paintTurned(s, kTurnedUp); });
    add("stamp/turned_75_build", [](benchmark::State& s) { buildTurned(s, kTurnedDown); });
    add("stamp/turned_75_paint", [](benchmark::State& s) { paintTurned(s, kTurnedDown); });
    add("stamp/kopie_straight",
        [](benchmark::State& s) { kopieTurned(s, editor::PieceAlpha::Straight); });
    add("stamp/kopie_premultiplied",
        [](benchmark::State& s) { kopieTurned(s, editor::PieceAlpha::Premultiplied); });
    add("spaced/1024x1024", [](benchmark::State& s) { spacedStamps(s, kTexture, kWideSpacing); });
    add("spaced/4096x4096", [](benchmark::State& s) { spacedStamps(s, kLarge, kWideSpacing); });
    add("spaced1/1024x1024", [](benchmark::State& s) { spacedStamps(s, kTexture, kDenseSpacing); });
    add("spaced1/4096x4096", [](benchmark::State& s) { spacedStamps(s, kLarge, kDenseSpacing); });
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // First, while no benchmark has left freed memory behind for the history to reuse.
    printHistoryFigures();
    registerAll();
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter.times);
    benchmark::Shutdown();
    return 0;
}
