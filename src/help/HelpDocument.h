#pragma once

#include <QString>
#include <QStringList>

namespace help {

// Where the help document "Tessarium.rtf" is looked for, in this order: next to the program, in
// the installed data folder (relative to the program, then the configured one), and the copy
// built into the program.
QStringList helpDocumentPlaces();

// The first of those places where something of that name exists, readable or not; empty when
// there is none.
QString findHelpDocument();

// Changes whenever what lies at the path changes (kind, size, time, permissions), so a failure
// to read it is reported again once the file has been mended or replaced.
QString fileState(const QString& path);

} // namespace help
