#include "PictureSaver.h"

#include "JpegEncoder.h"
#include "QtEncoder.h"
#include "errors/UserFacingError.h"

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
    throw errors::UserFacingError(
        QStringLiteral("Unbekannte Dateierweiterung (.%1): gespeichert werden .bmp, .jpg und .png")
            .arg(extension));
}

QByteArray encodeAs(SaveKind kind, const editor::Bitmap& picture) {
    switch (kind) {
    case SaveKind::Bmp:
        return encodeWithQt(picture, QtFileKind::Bmp);
    case SaveKind::Jpeg:
        return encodeJpeg(picture);
    case SaveKind::Png:
        return encodeWithQt(picture, QtFileKind::Png);
    }
    return {};
}

[[noreturn]] void refuseToCreate(const QString& path, const QString& reason) {
    throw errors::UserFacingError(
        QStringLiteral("Datei \"%1\" kann nicht erstellt werden. %2").arg(path, reason));
}

// The kernel takes part of a write before it reports a full disk; writing the rest lets the
// failing call leave the system's reason, which the commit would clear.
bool writeAll(QFileDevice& file, const QByteArray& bytes) {
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) {
            return false;
        }
        done += written;
    }
    return true;
}

void writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // The temporary beside the target cannot be made in a folder the user may not write; a
    // writable file there is then written in place, as a plain file writer would.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        refuseToCreate(path, file.errorString());
    }
    if (!writeAll(file, bytes)) {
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
        throw errors::UserFacingError(
            QStringLiteral("Ein leeres Bild kann nicht gespeichert werden"));
    }
    writeWhole(path, encodeAs(kind, picture));
}

} // namespace imageio
