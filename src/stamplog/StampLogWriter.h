#pragma once

#include "editor/stamps/StampLog.h"
#include "imageio/files/SaveBatch.h"

#include <QByteArray>
#include <QString>

namespace stamplog {

// The log as a JSON document, one stamp per line. Fields that are off (no wrap, angle 0,
// scale 100 %, no colour shift, no cut-out) are left out; a reader takes them as off.
QByteArray encodeStampLog(const editor::StampLog& log);

// Writes the log to `path` whole or not at all, as a picture is saved (imageio::SaveTarget);
// throws errors::UserFacingError with the German reason, also for a log that would pass
// kMaxLogBytes, which no reader would take.
void saveStampLog(const editor::StampLog& log, const QString& path);

// The same save as one file of `batch`: the log replaces `path` only when the batch commits.
void saveStampLogInto(const editor::StampLog& log, const QString& path, imageio::SaveBatch& batch);

} // namespace stamplog
