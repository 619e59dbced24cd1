#pragma once

#include "editor/stamps/StampLog.h"

#include <QByteArray>
#include <QString>

namespace stamplog {

// Reads a stamp log strictly: a damaged or truncated text, a version above this program's, a
// missing or unknown field, a wrong type, a value out of range or a slot at or beyond
// `slotCount` throws errors::UserFacingError with a German text that names `fileName` and the
// place (the header or the entry, counted from 1, and the field).
editor::StampLog decodeStampLog(const QByteArray& json, const QString& fileName, int slotCount);

// Reads the file at `path` (a regular file of at most kMaxLogBytes) and decodes it.
editor::StampLog loadStampLog(const QString& path, int slotCount);

} // namespace stamplog
