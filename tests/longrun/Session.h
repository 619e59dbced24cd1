#pragma once

#include "RingCheck.h"
#include "UserSteps.h"

#include "MainWindowAccess.h"
#include "platform/ScriptedPrompts.h"

#include <cstdint>

class SamplePictures;

// One run of the editor, from start-up to "Ende": a fresh window, so that every session goes
// through the ring's growing phase before it is full.
class Session {
public:
    Session(std::uint64_t seed, const SamplePictures& pictures, bool trace);

    // Takes steps until `steps` have passed the check or one has failed, then ends the editor;
    // `done` steps were taken before, for the progress lines. True when none failed.
    bool run(int steps, int done);

    const RingCheck& check() const { return check_; }
    // The window's state when a step failed.
    std::string describeWindow() const;

private:
    bool end();

    platform::ScriptedPrompts prompts_;
    MainWindow window_;
    MainWindowAccess ui_{window_};
    RingCheck check_;
    UserSteps user_;
};
