#pragma once

#include "Expectation.h"
#include "RingModel.h"

#include "MainWindowAccess.h"

#include <deque>
#include <string>
#include <vector>

namespace platform {
class ScriptedPrompts;
}

// Holds the window's undo ring against the model. Every user step is framed by begin() and
// verify(); steps may nest (a step taken while a fill runs), each measured from the state at
// its own begin and the outer one resumed from the state after the inner one.
class RingCheck {
public:
    RingCheck(MainWindow& window, platform::ScriptedPrompts& prompts);

    // Prints every step as it begins.
    void trace(bool on) { trace_ = on; }

    void begin(std::string what);
    bool verify(const Expectation& expected);
    // Mirrors pushes a running fill made before a step was taken inside it; their snapshots can
    // only be read back from the ring.
    bool catchUp(int maxPushes);
    // Every used entry of the ring against the model's copy.
    bool compareAllEntries();

    // What the ring went through, for the summary.
    struct Tally {
        long pushes = 0;
        long undos = 0;
        long refusedUndos = 0;
        long redos = 0;
        long refusedRedos = 0;
    };
    const Tally& tally() const { return tally_; }

    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }
    int steps() const { return steps_; }
    const RingModel& model() const { return model_; }
    // The most recent steps, oldest first, for the failure report.
    const std::deque<std::string>& history() const { return history_; }

private:
    struct Baseline {
        editor::Bitmap texture;
        qsizetype errors = 0;
        qsizetype warnings = 0;
    };
    Baseline capture() const;
    int pushesSinceModel() const;
    void mirrorPushes(int pushes, bool lastFromTexture);
    std::string compare(const Expectation& expected, int pushes, bool walked) const;
    std::string compareCounters() const;
    std::string compareShown(const Expectation& expected) const;
    bool fail(const std::string& what);

    MainWindowAccess ui_;
    platform::ScriptedPrompts& prompts_;
    RingModel model_;
    std::vector<std::string> open_; // descriptions of the steps under way, outermost first
    std::vector<Baseline> baselines_;
    std::deque<std::string> history_;
    std::string failure_;
    Tally tally_;
    int steps_ = 0;
    int begun_ = 0;
    bool trace_ = false;
};
