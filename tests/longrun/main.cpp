// The long-run check: random user actions on the offscreen window from a fixed seed, the undo
// ring compared with a model after every step.
//
//   longrun [--steps N] [--seed S] [--trace]
#include "LargeScreen.h"
#include "LongRun.h"

#include <QApplication>

#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>

namespace {

constexpr int kSteps = 10000;
constexpr std::uint64_t kSeed = 20250607;

struct Options {
    int steps = kSteps;
    std::uint64_t seed = kSeed;
    bool trace = false;
};

bool parse(int argc, char* argv[], Options& options) {
    for (int k = 1; k < argc; ++k) {
        const bool hasValue = k + 1 < argc;
        if (std::strcmp(argv[k], "--trace") == 0) {
            options.trace = true;
        } else if (std::strcmp(argv[k], "--steps") == 0 && hasValue) {
            options.steps = std::atoi(argv[++k]);
        } else if (std::strcmp(argv[k], "--seed") == 0 && hasValue) {
            options.seed = std::strtoull(argv[++k], nullptr, 10);
        } else {
            return false;
        }
    }
    return options.steps > 0;
}

} // namespace

int main(int argc, char* argv[]) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::cerr << "usage: longrun [--steps N] [--seed S] [--trace]\n";
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        qgetenv("QT_QPA_PLATFORM") == "offscreen") {
        useLargeOffscreenScreen();
    }
    QApplication app(argc, argv);
    try {
        LongRun longRun(options.seed);
        return longRun.run(options.steps, options.trace) ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "longrun: " << e.what() << "\n";
        return 2;
    }
}
