#include "PictureSaver.h"

#include "JpegEncoder.h"
#include "PlatformError.h"
#include "QtEncoder.h"

#include <QFileInfo>
#include <QSaveFile>

namespace imageio {

namespace {

QByteArray encodeFor(const QString& extension, const editor::Bitmap& picture) {
    const QString key = extension.toLower();
    if (key == u"bmp") {
        return encodeWithQt(picture, QtFileKind::Bmp);
    }
    if (key == u"jpg" || key == u"jpeg") {
        return encodeJpeg(picture);
    }
    if (key == u"png") {
        return encodeWithQt(picture, QtFileKind::Png);
    }
    throw PlatformError(
        QStringLiteral("Unbekannte Dateierweiterung (.%1): gespeichert werden .bmp, .jpg und .png")
            .arg(extension));
}

void writeWhole(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw PlatformError(QStringLiteral("Datei \"%1\" kann nicht erstellt werden. %2")
                                .arg(path, file.errorString()));
    }
}

} // namespace

void savePicture(const editor::Bitmap& picture, const QString& path) {
    const QString extension = QFileInfo(path).suffix();
    if (picture.empty()) {
        throw PlatformError(QStringLiteral("Ein leeres Bild kann nicht gespeichert werden"));
    }
    writeWhole(path, encodeFor(extension, picture));
}

} // namespace imageio
