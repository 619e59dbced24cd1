// The stamp log reader: whatever it accepts must be a log a replay can paint, and must read back
// the same after it is written again.
#include "stamplog/StampLogFormat.h"
#include "stamplog/StampLogReader.h"
#include "stamplog/StampLogWriter.h"

#include "editor/FillSettings.h"
#include "editor/SizeLimit.h"
#include "editor/StampLog.h"
#include "errors/UserFacingError.h"

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool paintable(const editor::StampLog& log) {
    return editor::sizeWithinLimit(log.width, log.height) && log.width > 0 && log.height > 0 &&
           std::all_of(log.stamps.begin(), log.stamps.end(), [&log](const auto& stamp) {
               return stamp.slot >= 0 && stamp.slot < editor::kSlotCount && stamp.x >= 0 &&
                      stamp.x < log.width && stamp.y >= 0 && stamp.y < log.height &&
                      stamp.orientation >= 0 && stamp.orientation < 8;
           });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray json =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString name = QStringLiteral("fuzz.stamps.json");
    try {
        const editor::StampLog log = stamplog::decodeStampLog(json, name, editor::kSlotCount);
        if (!paintable(log) || stamplog::decodeStampLog(stamplog::encodeStampLog(log), name,
                                                        editor::kSlotCount) != log) {
            std::abort();
        }
    } catch (const errors::UserFacingError&) {
        // refused with its message, as it should be
    }
    return 0;
}
