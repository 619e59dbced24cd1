#pragma once

#include <QStringList>
#include <QTextStream>

namespace fill {

// The whole program behind tessarium-fill: reads the arguments (without the program name),
// fills and writes. The seed and the help go to `out`, every error to `err` in German.
// Returns the exit code: 0 done, 1 a failure while loading, filling or writing, 2 a refused
// command line.
int runFillTool(const QStringList& arguments, QTextStream& out, QTextStream& err);

} // namespace fill
