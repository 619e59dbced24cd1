/*
 * Saves a bitmap as BMP, JPEG or PNG by its extension, streaming the encoder's output through a
 * FileSink into a target taken from a SaveBatch. The picture replaces the path only when the batch
 * commits: savePicture commits a batch of one, savePictureInto lets the caller group files. A
 * failed write is reported with the system's reason before any encoding error.
 */
#include "PictureSaver.h"

#include "errors/UserFacingError.h"
#include "imageio/bmp/BmpEncoder.h"
#include "imageio/files/FileSink.h"
#include "imageio/jpeg/JpegEncoder.h"
#include "imageio/png/PngEncoder.h"

#include <QFileInfo>

namespace imageio {

namespace {

enum class SaveKind { Bmp, Jpeg, Png };

SaveKind saveKindFor(const QString& extension) {
    const QString key = extension.toLower();
    if (key == u"bmp") {
        return SaveKind::Bmp;
    }
    if (key == u"jpg" || key == u"jpeg") {
        return SaveKind::Jpeg;
    }
    if (key == u"png") {
        return SaveKind::Png;
    }
    throw errors::UserFacingError(
        QStringLiteral("Unbekannte Dateierweiterung (.%1): gespeichert werden .bmp, .jpg und .png")
            .arg(extension));
}

// Streams the picture into the file; false when writing or encoding failed.
bool encodeInto(FileSink& sink, SaveKind kind, const editor::Bitmap& picture) {
    switch (kind) {
    case SaveKind::Bmp:
        return writeBmp(picture, sink);
    case SaveKind::Jpeg:
        // Only this branch flushes here; FileSink writes nothing when destroyed, so the other
        // writers must flush before they return.
        return encodeJpeg(picture, sink) && sink.flush();
    case SaveKind::Png:
        return writePng(picture, sink);
    }
    // Reached only for a value outside the enum.
    return false;
}

void writeWhole(const QString& path, SaveKind kind, const editor::Bitmap& picture,
                SaveBatch& batch) {
    FileSink sink(batch.add(path));
    const bool encoded = encodeInto(sink, kind, picture);
    // Rethrown first because an encoder stopped by the sink's refusal also returns false, and the
    // system's reason says more than the generic message below.
    sink.rethrowFailure();
    if (!encoded) {
        throw errors::UserFacingError(
            QStringLiteral("Datei \"%1\" kann nicht erstellt werden. Das Bild lässt sich nicht "
                           "kodieren.")
                .arg(path));
    }
}

} // namespace

void checkSaveExtension(const QString& path) {
    // The result is dropped; only the throw matters.
    saveKindFor(QFileInfo(path).suffix());
}

void savePicture(const editor::Bitmap& picture, const QString& path) {
    SaveBatch batch;
    savePictureInto(picture, path, batch);
    // Commits only after the write succeeded; a throw above leaves the batch uncommitted.
    batch.commit();
}

void savePictureInto(const editor::Bitmap& picture, const QString& path, SaveBatch& batch) {
    // The extension is checked before emptiness, so it is reported first, and in either case
    // nothing is added to the batch.
    const SaveKind kind = saveKindFor(QFileInfo(path).suffix());
    if (picture.empty()) {
        throw errors::UserFacingError(
            QStringLiteral("Ein leeres Bild kann nicht gespeichert werden"));
    }
    writeWhole(path, kind, picture, batch);
}

} // namespace imageio
