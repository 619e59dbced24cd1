// The stamp log reader, which reads its text as a stream: whatever it accepts must be a log a
// replay can paint, and must read back the same after it is written again; read from a file it
// must give the same log or the same refusal as from memory.
#include "stamplog/StampLogFormat.h"
#include "stamplog/StampLogReader.h"
#include "stamplog/StampLogWriter.h"

#include "editor/fill/FillSettings.h"
#include "editor/raster/SizeLimit.h"
#include "editor/stamps/StampLog.h"
#include "errors/UserFacingError.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QString>

#include <sys/mman.h>
#include <unistd.h>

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

// The log read back from a file holding `json`, or the message it was refused with.
QString fromFile(const QByteArray& json, const editor::StampLog* expected) {
    const int fd = ::memfd_create("fuzz.stamps.json", 0);
    if (fd < 0 || ::write(fd, json.constData(), std::size_t(json.size())) != json.size()) {
        std::abort();
    }
    QString message;
    try {
        const editor::StampLog log =
            stamplog::loadStampLog(QStringLiteral("/proc/self/fd/%1").arg(fd), editor::kSlotCount);
        if (expected == nullptr || log != *expected) {
            std::abort();
        }
    } catch (const errors::UserFacingError& error) {
        message = error.message();
    }
    ::close(fd);
    return message;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray json =
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString name = QStringLiteral("fuzz.stamps.json");
    try {
        const editor::StampLog log = stamplog::decodeStampLog(json, name, editor::kSlotCount);
        if (!paintable(log) ||
            stamplog::decodeStampLog(stamplog::encodeStampLog(log), name, editor::kSlotCount) !=
                log ||
            !fromFile(json, &log).isEmpty()) {
            std::abort();
        }
    } catch (const errors::UserFacingError& error) {
        // Refused with its message, as it should be, and the same from a file.
        QString fileMessage = fromFile(json, nullptr);
        fileMessage.replace(QRegularExpression(QStringLiteral("/proc/self/fd/\\d+")), name);
        if (fileMessage != error.message()) {
            std::abort();
        }
    }
    return 0;
}
