/*
 * Replays a stamp log onto the job's pictures and writes the result, with no fill and no random
 * draws. The log is loaded first, then the slot pictures, then the start texture, so a broken log
 * is refused before any picture is read. Failures caused by the log itself become LogRefused,
 * which exits as a refused job, while running out of memory stays a plain FillError.
 */
#include "Replay.h"

#include "JobSession.h"

#include "editor/paint/Resample.h"
#include "editor/raster/SizeLimit.h"
#include "editor/stamps/StampReplay.h"
#include "imageio/facade/PictureSaver.h"
#include "stamplog/LogPlace.h"
#include "stamplog/StampLogReader.h"

#include <new>
#include <vector>

namespace fill {

namespace {

editor::StampLog loadLog(const ReplayJob& replay) {
    try {
        return stamplog::loadStampLog(replay.logPath, replay.map.slotCount);
    } catch (const std::bad_alloc&) {
        throw FillError(QStringLiteral("Zu wenig Speicher für das Stempelprotokoll \"%1\".")
                            .arg(replay.logPath));
    } catch (const errors::UserFacingError& error) {
        // Any user-facing reader error is rewrapped as LogRefused, keeping its message, so it
        // exits with 2 rather than 1.
        throw LogRefused(error.message());
    }
}

// The given texture, which must have the log's size, or a new one in the map's empty colour.
editor::Bitmap startTexture(const FillJob& job, const editor::StampLog& log) {
    const ReplayJob& replay = *job.replay;
    if (job.texturePath.isEmpty()) {
        // Without a texture path the texture takes the log's size, in the job's base colour or
        // else the empty-area colour for the map's kind and the log's base.
        return {log.width, log.height,
                replay.base.value_or(editor::emptyAreaOf(replay.map.kind, log.base))};
    }
    editor::Bitmap texture = loadNonEmpty(job.texturePath, imageio::Transparency::OverWhite);
    if (texture.width() != log.width || texture.height() != log.height) {
        throw LogRefused(QStringLiteral("Stempelprotokoll \"%1\" gehört zu einer Textur von "
                                        "%2x%3 Pixeln, \"%4\" hat %5x%6.")
                             .arg(replay.logPath)
                             .arg(log.width)
                             .arg(log.height)
                             .arg(job.texturePath)
                             .arg(texture.width())
                             .arg(texture.height()));
    }
    return texture;
}

// A stamp whose piece would pass the editor's picture limit: only the log can be at fault, since
// its scale and angle are taken as they stand.
[[noreturn]] void refuseTooLarge(const ReplayJob& replay, const editor::StampRecord& record,
                                 std::size_t index) {
    try {
        // Records are counted from 1 for the message; a scale above 100 is blamed, otherwise the
        // angle.
        stamplog::LogPlace(replay.logPath, static_cast<int>(index + 1))
            .refuseField(record.scale > 100 ? QStringLiteral("scale") : QStringLiteral("angle"),
                         QStringLiteral("das Stück würde größer als erlaubt (höchstens %1 Pixel "
                                        "je Seite und %2 Megapixel)")
                             .arg(editor::kMaxSide)
                             .arg(editor::kMaxPixels / (1024 * 1024)));
    } catch (const errors::UserFacingError& error) {
        throw LogRefused(error.message());
    }
}

} // namespace

void replayJob(const FillJob& job) {
    const ReplayJob& replay = *job.replay;
    const editor::StampLog log = loadLog(replay);
    std::vector<editor::Bitmap> pictures;
    for (const QString& path : job.slotPaths) {
        pictures.push_back(loadNonEmpty(path, imageio::Transparency::Keep));
    }
    editor::Bitmap texture = startTexture(job, log);
    try {
        editor::replayStamps(texture, pictures, log.stamps, replay.map, job.threads);
    } catch (const editor::StampTooLarge& tooLarge) {
        // The index from StampTooLarge picks the offending record, and refuseTooLarge never
        // returns, so no output is saved.
        refuseTooLarge(replay, log.stamps[tooLarge.index()], tooLarge.index());
    }
    imageio::savePicture(texture, job.outputPath);
}

} // namespace fill
