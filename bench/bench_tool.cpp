// tessarium-fill measured from outside, as a user runs it: its peak memory for one stamp on a
// 4096 × 4096 texture saved as BMP, against the texture's and the file's bytes; and its whole run
// with 200,000 stamps to PNG, against its two parts measured alone in this process (the stamps
// on a texture in memory, the PNG save of the result). And the replay of that run's stamp log,
// against the fill that wrote it, both to BMP.

#include "RatioReport.h"

#include "fill/CommandLine.h"
#include "fill/Generator.h"
#include "fill/JobSession.h"
#include "imageio/facade/PictureSaver.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

constexpr int kSide = 4096;
constexpr int kPiece = 32;
constexpr int kManySteps = 200000;

struct Files {
    QTemporaryDir dir;
    QString piece = dir.filePath(QStringLiteral("piece.png"));
    QString oneBmp = dir.filePath(QStringLiteral("one.bmp"));
    QString manyPng = dir.filePath(QStringLiteral("many.png"));
    QString logged = dir.filePath(QStringLiteral("logged.bmp"));
    QString log = dir.filePath(QStringLiteral("logged.stamps.json"));
    QString replayed = dir.filePath(QStringLiteral("replayed.bmp"));

    Files() {
        editor::Bitmap noise(kPiece, kPiece);
        std::mt19937 random(7);
        for (int y = 0; y < kPiece; ++y) {
            for (int x = 0; x < kPiece; ++x) {
                noise.setPixel(x, y, random() & 0x7F7F7F);
            }
        }
        imageio::savePicture(noise, piece);
    }
};

Files& files() {
    static Files f;
    return f;
}

QStringList jobArguments(int steps, const QString& output) {
    return {QStringLiteral("--size"),   QStringLiteral("%1x%1").arg(kSide),
            QStringLiteral("--slot"),   files().piece,
            QStringLiteral("--kind"),   QStringLiteral("zufall"),
            QStringLiteral("--steps"),  QString::number(steps),
            QStringLiteral("--seed"),   QStringLiteral("5"),
            QStringLiteral("--output"), output};
}

struct ToolRun {
    bool succeeded = false;
    long peakKiB = 0;
    double cpuSeconds = 0;
};

double seconds(const timeval& t) {
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

// Runs the program to its end; the kernel reports the child's peak resident memory.
ToolRun runTool(const QStringList& arguments) {
    std::vector<std::string> words{TESSARIUM_FILL_EXECUTABLE};
    for (const QString& argument : arguments) {
        words.push_back(argument.toStdString());
    }
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return {};
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        return {};
    }
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, usage.ru_maxrss,
            seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

double peakRatio = 0;

void ToolOneStampBmp(benchmark::State& state) {
    for (auto _ : state) {
        const ToolRun run = runTool(jobArguments(1, files().oneBmp));
        if (!run.succeeded) {
            state.SkipWithError("tessarium-fill failed");
            return;
        }
        const double textureBytes = double(kSide) * kSide * 4;
        const double fileBytes = double(QFileInfo(files().oneBmp).size());
        peakRatio = double(run.peakKiB) * 1024 / (textureBytes + fileBytes);
        state.counters["peak_MiB"] = double(run.peakKiB) / 1024;
    }
}

void ToolManyStampsPng(benchmark::State& state) {
    for (auto _ : state) {
        const ToolRun run = runTool(jobArguments(kManySteps, files().manyPng));
        if (!run.succeeded) {
            state.SkipWithError("tessarium-fill failed");
            return;
        }
        state.SetIterationTime(run.cpuSeconds);
    }
}

// Both read the same pieces and write a BMP of the same size, so the figure weighs the fill's
// drawing against the log's reading.
void ToolFillWithLogBmp(benchmark::State& state) {
    for (auto _ : state) {
        const ToolRun run = runTool(jobArguments(kManySteps, files().logged) +
                                    QStringList{QStringLiteral("--log"), files().log});
        if (!run.succeeded) {
            state.SkipWithError("tessarium-fill --log failed");
            return;
        }
        state.SetIterationTime(run.cpuSeconds);
    }
}

void ToolReplayBmp(benchmark::State& state) {
    for (auto _ : state) {
        const ToolRun run =
            runTool({QStringLiteral("--replay"), files().log, QStringLiteral("--slot"),
                     files().piece, QStringLiteral("--output"), files().replayed});
        if (!run.succeeded) {
            state.SkipWithError("tessarium-fill --replay failed");
            return;
        }
        state.SetIterationTime(run.cpuSeconds);
    }
}

fill::FillJob manyStampsJob() {
    return fill::parseCommandLine(jobArguments(kManySteps, files().manyPng)).job;
}

// The same job's stamps on a texture made beforehand, nothing loaded or saved.
void StampsInMemory(benchmark::State& state) {
    const fill::FillJob job = manyStampsJob();
    for (auto _ : state) {
        state.PauseTiming();
        editor::TextureSession session = fill::openJob(job);
        state.ResumeTiming();
        fill::generate(session, *job.seed);
        benchmark::DoNotOptimize(session.texture().data());
    }
}

// The PNG save of that job's result.
void SaveResultPng(benchmark::State& state) {
    const fill::FillJob job = manyStampsJob();
    editor::TextureSession session = fill::openJob(job);
    fill::generate(session, *job.seed);
    const QString path = files().dir.filePath(QStringLiteral("saved.png"));
    for (auto _ : state) {
        imageio::savePicture(session.texture(), path);
    }
}

// Keeps both times of each run: the program's manual time arrives as its real time.
class TimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
                cpu[run.run_name.function_name] = run.GetAdjustedCPUTime();
                real[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    static double of(const std::map<std::string, double>& times, const char* name) {
        const auto found = times.find(name);
        return found == times.end() ? 0 : found->second;
    }
    std::map<std::string, double> cpu;
    std::map<std::string, double> real;
};

} // namespace

int main(int argc, char** argv) {
    using Benchmark = void (*)(benchmark::State&);
    const std::pair<const char*, Benchmark> runs[] = {
        {"ToolOneStampBmp", ToolOneStampBmp},       {"ToolManyStampsPng", ToolManyStampsPng},
        {"StampsInMemory", StampsInMemory},         {"SaveResultPng", SaveResultPng},
        {"ToolFillWithLogBmp", ToolFillWithLogBmp}, {"ToolReplayBmp", ToolReplayBmp}};
    // CPU time throughout, steadier on a shared machine: the program's own is what the kernel
    // reports for the child, set as its iteration's time.
    for (const auto& [name, run] : runs) {
        benchmark::internal::Benchmark* b = benchmark::RegisterBenchmark(name, run);
        b->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->ReportAggregatesOnly();
        if (run == ToolManyStampsPng || run == ToolFillWithLogBmp || run == ToolReplayBmp) {
            b->UseManualTime();
        }
    }
    benchmark::Initialize(&argc, argv);
    TimesReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n");
    if (peakRatio > 0) {
        printFigure("ToolOneStampBmp peak / (texture + file bytes)", peakRatio, 1.3);
    }
    const double parts = TimesReporter::of(reporter.cpu, "StampsInMemory") +
                         TimesReporter::of(reporter.cpu, "SaveResultPng");
    const double whole = TimesReporter::of(reporter.real, "ToolManyStampsPng");
    if (parts > 0 && whole > 0) {
        printFigure("ToolManyStampsPng / (StampsInMemory + SaveResultPng)", whole / parts, 1.3);
    }
    const double fill = TimesReporter::of(reporter.real, "ToolFillWithLogBmp");
    const double replay = TimesReporter::of(reporter.real, "ToolReplayBmp");
    if (fill > 0 && replay > 0) {
        printFigure("ToolReplayBmp / ToolFillWithLogBmp", replay / fill, 1.2);
    }
    benchmark::Shutdown();
    return 0;
}
