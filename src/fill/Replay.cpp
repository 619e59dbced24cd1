#include "Replay.h"

#include "JobSession.h"

#include "editor/StampReplay.h"
#include "imageio/PictureSaver.h"
#include "stamplog/StampLogReader.h"

#include <vector>

namespace fill {

namespace {

editor::StampLog loadLog(const ReplayJob& replay) {
    try {
        return stamplog::loadStampLog(replay.logPath, replay.map.slotCount);
    } catch (const errors::UserFacingError& error) {
        throw LogRefused(error.message());
    }
}

// The given texture, which must have the log's size, or a new one in the map's empty colour.
editor::Bitmap startTexture(const FillJob& job, const editor::StampLog& log) {
    const ReplayJob& replay = *job.replay;
    if (job.texturePath.isEmpty()) {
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

} // namespace

void replayJob(const FillJob& job) {
    const ReplayJob& replay = *job.replay;
    const editor::StampLog log = loadLog(replay);
    std::vector<editor::Bitmap> pictures;
    for (const QString& path : job.slotPaths) {
        pictures.push_back(loadNonEmpty(path, imageio::Transparency::Keep));
    }
    editor::Bitmap texture = startTexture(job, log);
    editor::replayStamps(texture, pictures, log.stamps, replay.map, job.threads);
    imageio::savePicture(texture, job.outputPath);
}

} // namespace fill
