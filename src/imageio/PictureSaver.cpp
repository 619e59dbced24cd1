/*
 * Saves a picture as BMP, JPEG or PNG, chosen from the path's extension. The whole file is encoded
 * into memory first, and only then are the bytes handed to a SaveTarget that writes and commits
 * them. An unsupported extension fails before any encoding or file work.
 */
#include "PictureSaver.h"

#include "JpegEncoder.h"
#include "QtEncoder.h"
#include "SaveTarget.h"
#include "errors/UserFacingError.h"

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

void writeWhole(const QString& path, const QByteArray& bytes) {
    // Encoding has already finished here, so an encoder failure never creates a SaveTarget. commit
    // runs only after write returns.
    SaveTarget target(path);
    target.write(bytes.constData(), std::size_t(bytes.size()));
    target.commit();
}

} // namespace

void checkSaveExtension(const QString& path) {
    // The kind is discarded; only the exception that saveKindFor throws for an extension it cannot
    // write matters here.
    saveKindFor(QFileInfo(path).suffix());
}

void savePicture(const editor::Bitmap& picture, const QString& path) {
    // The extension is checked before emptiness, so an empty picture with an unsupported extension
    // reports the extension.
    const SaveKind kind = saveKindFor(QFileInfo(path).suffix());
    if (picture.empty()) {
        throw errors::UserFacingError(
            QStringLiteral("Ein leeres Bild kann nicht gespeichert werden"));
    }
    writeWhole(path, encodeAs(kind, picture));
}

} // namespace imageio
