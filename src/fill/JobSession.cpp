#include "JobSession.h"

#include "FillError.h"

#include "imageio/facade/PictureLoader.h"
#include "stamplog/StampLogFormat.h"

#include <QFileInfo>

#include <utility>

namespace fill {

editor::Bitmap loadNonEmpty(const QString& path, imageio::Transparency transparency) {
    editor::Bitmap picture = imageio::loadPicture(path, transparency);
    if (picture.empty()) {
        throw FillError(QStringLiteral("Datei \"%1\" enthält kein Bild.").arg(path));
    }
    return picture;
}

editor::TextureSession openJob(const FillJob& job) {
    editor::TextureSession session;
    // The texture is opaque; the pieces keep their transparency.
    for (int k = 0; k < job.slotPaths.size(); ++k) {
        session.loadSlot(k, loadNonEmpty(job.slotPaths[k], imageio::Transparency::Keep),
                         QFileInfo(job.slotPaths[k]).fileName().toStdString());
        session.setTakesPart(k, true);
    }
    session.setSettings(job.settings);
    session.setStampSettings(job.stamp);
    session.setStepLimit(job.steps);
    session.setFillThreads(job.threads);
    // Kept only for a log that is asked for: a long run without one would hold every stamp.
    session.setStampLogLimit(job.logPath.isEmpty() ? 0 : stamplog::kMaxLogStamps);
    if (job.texturePath.isEmpty()) {
        // A clear makes the base colour the new area's, so the texture is made in it at once.
        session.clear();
        session.resize({job.width, job.height});
    } else {
        session.editTexture(
            [picture = loadNonEmpty(job.texturePath, imageio::Transparency::OverWhite)](
                editor::Bitmap& texture) mutable { texture = std::move(picture); });
    }
    return session;
}

} // namespace fill
