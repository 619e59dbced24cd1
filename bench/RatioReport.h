#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// Keeps each run's CPU time per iteration (steadier than wall time on a shared machine) so the
// summary can divide a measured figure by its baseline from the same run.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With repetitions the median stands for the benchmark.
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median") {
                times[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

// Prints one figure with its goal (an upper bound) and whether the run met it.
inline void printFigure(const char* name, double figure, double goal) {
    std::printf("%-52s = %.2f (goal <= %.2f) %s\n", name, figure, goal,
                figure <= goal ? "met" : "not met");
}

inline void printRatio(const RecordingReporter& reporter, const char* ours, const char* baseline,
                       double goal) {
    const auto a = reporter.times.find(ours);
    const auto b = reporter.times.find(baseline);
    if (a != reporter.times.end() && b != reporter.times.end()) {
        const std::string name = std::string(ours) + " / " + baseline;
        printFigure(name.c_str(), a->second / b->second, goal);
    }
}
