// The command-line generator against the core fill it drives, its parallel variants against
// the same variants made one after another, and fills and a replay with two threads against
// one. Each figure is a ratio to a baseline measured in the same run.

#include "editor/fill/RandomFill.h"
#include "editor/paint/PiecePipeline.h"
#include "editor/stamps/StampReplay.h"
#include "fill/FillJob.h"
#include "fill/Generator.h"
#include "fill/Variants.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace {

// The core and tool fills work on a 1024 x 1024 texture with 32 x 32 pieces; eight 512 x 512
// variants are written per iteration; one seed serves every fill so repeated iterations repeat the
// same work.
constexpr int kTexture = 1024;
constexpr int kPiece = 32;
constexpr int kVariants = 8;
constexpr int kVariantSide = 512;
constexpr std::uint64_t kSeed = 99;

editor::Bitmap noisePiece(unsigned seed) {
    editor::Bitmap piece(kPiece, kPiece);
    std::mt19937 random(seed);
    for (int y = 0; y < kPiece; ++y) {
        for (int x = 0; x < kPiece; ++x) {
            // Masking with 0x7F7F7F keeps each channel at most 127, so every piece pixel is darker
            // than the white texture it lands on.
            piece.setPixel(x, y, editor::Rgb{std::uint32_t(random() & 0x7F7F7F)});
        }
    }
    return piece;
}

// Built once by an immediately called lambda: the free-area kind, every other setting at its
// default; material() and PlainHost both hand out this same value.
const editor::FillSettings kFree = [] {
    editor::FillSettings settings;
    settings.kind = editor::FillKind::Free;
    return settings;
}();

// A white texture and two noise pieces taking part in a free-area fill.
editor::TextureSession material(int side) {
    // Slots 0 and 1 get pieces from seeds 1 and 2; both are marked as taking part before the
    // settings are set.
    editor::TextureSession session;
    session.resize({side, side});
    for (int k = 0; k < 2; ++k) {
        session.loadSlot(k, noisePiece(unsigned(k + 1)));
        session.setTakesPart(k, true);
    }
    session.setSettings(kFree);
    return session;
}

// The core alone: fixed settings, ends by itself.
class PlainHost : public editor::FillDriver {
public:
    editor::FillSettings settings() override { return kFree; }
    // running_ starts true and only stop() clears it, and nothing sets it back, so a host serves
    // one fill and the benchmark makes a new one per iteration.
    bool running() override { return running_; }
    void stop() override { running_ = false; }

private:
    bool running_ = true;
};

void coreFreeFill(benchmark::State& state) {
    const editor::TextureSession source = material(kTexture);
    for (auto _ : state) {
        // Texture, piece, random source and host are all made inside the timed loop, as
        // toolFreeFill's session copy is, so the ratio at the end compares like with like.
        editor::Bitmap texture = source.texture();
        editor::Bitmap piece;
        editor::RandomSource random(kSeed);
        PlainHost host;
        editor::PaintCounter paints;
        paints.restart(editor::SnapshotCadence::AtEnd);
        editor::RandomFill(texture, piece, random, host,
                           {&source.slot(0).picture, &source.slot(1).picture}, 0)
            .run(paints);
        benchmark::DoNotOptimize(texture.data());
    }
}

void toolFreeFill(benchmark::State& state) {
    const editor::TextureSession source = material(kTexture);
    for (auto _ : state) {
        // Copying without history gives each iteration the untouched white texture, so every
        // generate call starts from the same state with the same seed as coreFreeFill.
        editor::TextureSession session = source.copyWithoutHistory();
        fill::generate(session, kSeed);
        benchmark::DoNotOptimize(session.texture().data());
    }
}

// 2048², 20,000 stamps of 40 to 48 pixels with soft alpha, placed anywhere; varied: turned by
// up to 180 degrees and scaled from 75 to 125 percent.
constexpr int kPipelineSide = 2048;
constexpr int kPipelineStamps = 20000;

editor::Bitmap softNoisePiece(int side, unsigned seed) {
    editor::Bitmap piece(side, side);
    std::mt19937 random(seed);
    for (int y = 0; y < side; ++y) {
        editor::Bitmap::Pixel* row = piece.row(y);
        for (int x = 0; x < side; ++x) {
            // edge is the distance to the nearest border; alpha grows 40 per ring and is clamped,
            // e.g. the border is 40, edge 2 is 120, edge 5 is 240 and edge 6 onwards is 255, so
            // only the outer six rings are soft.
            const int edge = std::min(std::min(x, side - 1 - x), std::min(y, side - 1 - y));
            const std::uint32_t alpha = std::uint32_t(std::min(255, 40 + 40 * edge));
            row[x] = (alpha << 24) | (random() & 0xFFFFFF);
        }
    }
    return piece;
}

editor::TextureSession pipelineMaterial(bool varied) {
    editor::TextureSession session;
    session.resize({kPipelineSide, kPipelineSide});
    for (int k = 0; k < 4; ++k) {
        // Sides come out as 40, 42, 44 and 48 (k = 3 adds the extra 2), with seeds 7 to 10.
        session.loadSlot(k, softNoisePiece(40 + 2 * k + (k == 3 ? 2 : 0), unsigned(k + 7)));
        session.setTakesPart(k, true);
    }
    editor::StampSettings stamp;
    // Without variation the stamp settings stay at their defaults, which the plain fill measures.
    if (varied) {
        stamp.variation.angle = 180;
        stamp.variation.scaleMin = 75;
        stamp.variation.scaleMax = 125;
    }
    session.setStampSettings(stamp);
    // Caps each fill at 20,000 stamps.
    session.setStepLimit(kPipelineStamps);
    return session;
}

void fillWithThreads(benchmark::State& state, bool varied) {
    const editor::TextureSession source = pipelineMaterial(varied);
    for (auto _ : state) {
        editor::TextureSession session = source.copyWithoutHistory();
        // The thread count comes from Arg() at registration, one or two.
        session.setFillThreads(int(state.range(0)));
        fill::generate(session, kSeed);
        benchmark::DoNotOptimize(session.texture().data());
    }
}

void variedFill(benchmark::State& state) {
    fillWithThreads(state, true);
}

void plainFill(benchmark::State& state) {
    fillWithThreads(state, false);
}

void replayOfVariedFill(benchmark::State& state) {
    editor::TextureSession session = pipelineMaterial(true);
    // The fill runs once, outside the timing, with no cap on the log so the replay has every stamp
    // to draw.
    session.setStampLogLimit(editor::StampJournal::kNoLimit);
    session.setFillThreads(2);
    fill::generate(session, kSeed);
    const editor::StampLog log = session.stampLog();
    std::vector<editor::Bitmap> pictures;
    for (int k = 0; k < 4; ++k) {
        pictures.push_back(session.slot(k).picture);
    }
    for (auto _ : state) {
        // Each iteration starts from the log's base picture, so every replay paints the same
        // stamps over the same start.
        editor::Bitmap texture(log.width, log.height, log.base);
        editor::replayStamps(texture, pictures, log.stamps, {}, int(state.range(0)));
        benchmark::DoNotOptimize(texture.data());
    }
}

// The job's output path points into dir, so the directory has to outlive every use of the job;
// both callers keep it for the whole benchmark.
fill::FillJob variantJob(const QTemporaryDir& dir, int repeat) {
    fill::FillJob job;
    job.repeat = repeat;
    job.threads = editor::processorCount();
    job.outputPath = dir.filePath(QStringLiteral("variant.png"));
    return job;
}

void sequentialVariants(benchmark::State& state) {
    const QTemporaryDir dir;
    const editor::TextureSession source = material(kVariantSide);
    const fill::FillJob job = variantJob(dir, 1);
    for (auto _ : state) {
        // Eight single-variant jobs, seeds kSeed to kSeed + 7, each on its own copy of the source.
        for (int k = 0; k < kVariants; ++k) {
            editor::TextureSession one = source.copyWithoutHistory();
            fill::writeVariants(job, one, kSeed + std::uint64_t(k));
        }
    }
}

void parallelVariants(benchmark::State& state) {
    const QTemporaryDir dir;
    editor::TextureSession source = material(kVariantSide);
    const fill::FillJob job = variantJob(dir, kVariants);
    for (auto _ : state) {
        // One job asking for all eight variants at once, using processorCount() threads.
        fill::writeVariants(job, source, kSeed);
    }
}

// The fills run on one thread and compare by CPU time, steadier on a shared machine; the
// parallel variants spend theirs on other threads and compare by wall time.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With ReportAggregatesOnly only the median of the aggregates is kept; an iteration
            // run is taken as it is when there are no repetitions. Both times are stored so
            // printRatio can pick either.
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
                cpu[run.run_name.function_name] = run.GetAdjustedCPUTime();
                wall[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    // The figure is ours over baseline, so lower is better: 300 ms against 600 ms gives 0.50,
    // which meets a goal of 0.6. A name missing from the chosen map, e.g. filtered out, prints
    // nothing.
    void printRatio(const char* ours, const char* baseline, double goal, bool byWall) const {
        const std::map<std::string, double>& times = byWall ? wall : cpu;
        const auto a = times.find(ours);
        const auto b = times.find(baseline);
        if (a != times.end() && b != times.end()) {
            const double figure = a->second / b->second;
            std::printf("%-22s / %-22s = %.2f (goal <= %.2f) %s\n", ours, baseline, figure, goal,
                        figure <= goal ? "met" : "not met");
        }
    }
    std::map<std::string, double> cpu;
    std::map<std::string, double> wall;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::RegisterBenchmark("coreFreeFill", coreFreeFill)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(7)
        ->ReportAggregatesOnly();
    benchmark::RegisterBenchmark("toolFreeFill", toolFreeFill)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(7)
        ->ReportAggregatesOnly();
    benchmark::RegisterBenchmark("sequentialVariants", sequentialVariants)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(3)
        ->ReportAggregatesOnly();
    benchmark::RegisterBenchmark("parallelVariants", parallelVariants)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->Repetitions(3)
        ->ReportAggregatesOnly();
    // Two threads against one, by wall time: the second thread's work is the point.
    using Run = void (*)(benchmark::State&);
    const std::pair<const char*, Run> pipelined[] = {{"variedFill", variedFill},
                                                     {"plainFill", plainFill},
                                                     {"replayOfVariedFill", replayOfVariedFill}};
    for (const auto& [name, run] : pipelined) {
        for (const int threads : {1, 2}) {
            // printRatio looks these names up as built here, e.g. "variedFill/threads:2", so the
            // two must stay in step.
            const std::string full = std::string(name) + "/threads:" + std::to_string(threads);
            benchmark::RegisterBenchmark(full.c_str(), run)
                ->Arg(threads)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Repetitions(3)
                ->ReportAggregatesOnly();
        }
    }
    // Initialize runs after registration so command-line filters apply to every benchmark above.
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    // The tool may cost at most 5% more CPU than the core fill it drives.
    reporter.printRatio("toolFreeFill", "coreFreeFill", 1.05, false);
    reporter.printRatio("parallelVariants", "sequentialVariants", 0.6, true);
    reporter.printRatio("variedFill/threads:2", "variedFill/threads:1", 0.6, true);
    // The plain fill is held to a looser 0.9 with two threads, against 0.6 for the varied fill and
    // the replay.
    reporter.printRatio("plainFill/threads:2", "plainFill/threads:1", 0.9, true);
    reporter.printRatio("replayOfVariedFill/threads:2", "replayOfVariedFill/threads:1", 0.6, true);
    benchmark::Shutdown();
    return 0;
}
