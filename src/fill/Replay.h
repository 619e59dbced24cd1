#pragma once

#include "FillError.h"
#include "FillJob.h"

namespace fill {

// A stamp log that cannot be replayed onto what the job gives: damaged, from a future version,
// naming a slot not given, or made for another texture size. The job is refused, like a wrong
// option.
class LogRefused : public JobRefused {
public:
    using JobRefused::JobRefused;
};

// Paints the stamps of the job's log onto its texture or a new one of the log's size, as the
// map says, and writes the output. Draws no random number and repeats no fill rule. Throws
// LogRefused, or errors::UserFacingError for a picture that cannot be loaded or saved.
void replayJob(const FillJob& job);

} // namespace fill
