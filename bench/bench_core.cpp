// The pixel core's hot paths, each timed next to a baseline in the same run. The summary at the
// end gives every figure as a ratio to its baseline, with the goal it has to meet.

#include "editor/Bitmap.h"
#include "editor/Parquet.h"
#include "editor/Placement.h"
#include "editor/UndoRing.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using editor::Bitmap;
using Pixel = Bitmap::Pixel;

constexpr int kPart = 512;
constexpr int kViewWidth = 960;
constexpr int kViewHeight = 710;
constexpr int kTexture = 1024;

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
        editor::tileParquet(view, texture, kViewWidth, kViewHeight);
        benchmark::ClobberMemory();
    }
}

// Two entries keep the memory small; pushes alternate between them as they cycle through a
// full ring, and the baseline copies into two buffers in turn to match.
void undoPush(benchmark::State& state) {
    editor::UndoRing ring(2);
    const Bitmap texture = noise(kTexture, kTexture, 4);
    for (auto _ : state) {
        ring.push(texture);
        benchmark::ClobberMemory();
    }
}

void undoRestore(benchmark::State& state) {
    editor::UndoRing ring(2);
    Bitmap texture = noise(kTexture, kTexture, 5);
    ring.push(texture);
    ring.push(texture);
    bool back = true;
    for (auto _ : state) {
        (back ? ring.undo(texture) : ring.redo(texture));
        back = !back;
        benchmark::ClobberMemory();
    }
}

// Keeps the console output and notes each benchmark's CPU time (steadier than wall time on a
// shared machine), the median where repetitions give one.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (median || run.run_type == Run::RT_Iteration) {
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
    bool bandwidth; // the ratio is baseline time over measured time
    const char* goal;
    double limit;
};

constexpr Figure kFigures[] = {
    {"Kopie paint 512x512, bandwidth vs memcpy", "paint/Kopie", "memcpy/512x512", true, ">=", 0.8},
    {"Dunkel paint 512x512, time vs memcpy", "paint/Dunkel", "memcpy/512x512", false, "<=", 2.0},
    {"Hell paint 512x512, time vs memcpy", "paint/Hell", "memcpy/512x512", false, "<=", 2.0},
    {"Parquet 1x1 over 960x710, time vs fill", "parquet/1x1", "fill/960x710", false, "<=", 3.0},
    {"Parquet 256x256 over 960x710, time vs fill", "parquet/256x256", "fill/960x710", false,
     "<=", 3.0},
    {"Undo push 1024x1024, time vs memcpy", "undo/push", "memcpy/1024x1024", false, "<=", 1.5},
    {"Undo restore 1024x1024, time vs memcpy", "undo/restore", "memcpy/1024x1024", false,
     "<=", 1.5},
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
        std::printf("%-46s %7.2f  %s %.1f %s\n", f.label, ratio, f.goal, f.limit,
                    met ? "met" : "MISSED");
    }
}

void registerAll() {
    const auto add = [](const char* name, auto fn) {
        benchmark::RegisterBenchmark(name, fn)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5)
            ->ReportAggregatesOnly(true);
    };
    add("memcpy/512x512", [](benchmark::State& s) { memcpyPixels(s, kPart, kPart, 1); });
    add("paint/Kopie", [](benchmark::State& s) { paint(s, editor::BlendMode::Copy); });
    add("paint/Dunkel", [](benchmark::State& s) { paint(s, editor::BlendMode::Darker); });
    add("paint/Hell", [](benchmark::State& s) { paint(s, editor::BlendMode::Lighter); });
    add("fill/960x710", fillView);
    add("parquet/1x1", [](benchmark::State& s) { parquet(s, 1); });
    add("parquet/256x256", [](benchmark::State& s) { parquet(s, 256); });
    add("memcpy/1024x1024", [](benchmark::State& s) { memcpyPixels(s, kTexture, kTexture, 2); });
    add("undo/push", undoPush);
    add("undo/restore", undoRestore);
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    registerAll();
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printSummary(reporter.times);
    benchmark::Shutdown();
    return 0;
}
