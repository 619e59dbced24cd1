#include "PictureSaver.h"

#include "BmpEncoder.h"
#include "FileSink.h"
#include "JpegEncoder.h"
#include "PlatformError.h"
#include "PngEncoder.h"

#include <QFileInfo>
#include <QSaveFile>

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
    throw PlatformError(
        QStringLiteral("Unbekannte Dateierweiterung (.%1): gespeichert werden .bmp, .jpg und .png")
            .arg(extension));
}

// Streams the picture into the file; false when writing failed.
bool encodeInto(QFileDevice& file, SaveKind kind, const editor::Bitmap& picture) {
    FileSink sink(file);
    switch (kind) {
    case SaveKind::Bmp:
        return writeBmp(picture, sink);
    case SaveKind::Jpeg: {
        const QByteArray bytes = encodeJpeg(picture);
        return sink.write(bytes.constData(), static_cast<std::size_t>(bytes.size())) &&
               sink.flush();
    }
    case SaveKind::Png:
        return writePng(picture, sink);
    }
    return false;
}

[[noreturn]] void refuseToCreate(const QString& path, const QString& reason) {
    throw PlatformError(
        QStringLiteral("Datei \"%1\" kann nicht erstellt werden. %2").arg(path, reason));
}

void writeWhole(const QString& path, SaveKind kind, const editor::Bitmap& picture) {
    QSaveFile file(path);
    // The temporary beside the target cannot be made in a folder the user may not write; a
    // writable file there is then written in place, as a plain file writer would.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        refuseToCreate(path, file.errorString());
    }
    if (!encodeInto(file, kind, picture)) {
        refuseToCreate(path, file.errorString());
    }
    if (!file.commit()) {
        refuseToCreate(path, file.errorString());
    }
}

} // namespace

void checkSaveExtension(const QString& path) {
    saveKindFor(QFileInfo(path).suffix());
}

void savePicture(const editor::Bitmap& picture, const QString& path) {
    const SaveKind kind = saveKindFor(QFileInfo(path).suffix());
    if (picture.empty()) {
        throw PlatformError(QStringLiteral("Ein leeres Bild kann nicht gespeichert werden"));
    }
    writeWhole(path, kind, picture);
}

} // namespace imageio
