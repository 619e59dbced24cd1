#pragma once

#include "editor/StampLog.h"

#include <QByteArray>

namespace stamplog {

// The log as a JSON document, one stamp per line. Fields that are off (no wrap, angle 0,
// scale 100 %, no colour shift, no cut-out) are left out; a reader takes them as off.
QByteArray encodeStampLog(const editor::StampLog& log);

} // namespace stamplog
