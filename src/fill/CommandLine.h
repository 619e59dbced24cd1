#pragma once

#include "FillJob.h"

#include <QStringList>

namespace fill {

// The parsed command line: a job, or the request for the help text or the version.
struct CommandLine {
    bool helpWanted = false;
    bool versionWanted = false;
    FillJob job;
};

// Reads the arguments (without the program name). Throws FillError with a German message for
// an unknown or malformed option, a missing required one, or a combination that cannot run.
CommandLine parseCommandLine(const QStringList& arguments);

// The German help text.
QString helpText();

// "tessarium-fill 1.0" and a line break.
QString versionText();

} // namespace fill
