/*
 * Encodes a bitmap as BMP or PNG bytes in memory, by pointing a QImageWriter at a QBuffer over a
 * QByteArray.
 */
#include "QtEncoder.h"

#include "QtConversion.h"
#include "errors/UserFacingError.h"

#include <QBuffer>
#include <QImageWriter>

namespace imageio {

QByteArray encodeWithQt(const editor::Bitmap& picture, QtFileKind kind) {
    // Every kind other than Bmp is written as PNG.
    const char* format = kind == QtFileKind::Bmp ? "bmp" : "png";
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (!writer.write(toQImage(picture))) {
        // The message names the format in capitals, as in "PNG-Datei kann nicht erzeugt werden:",
        // followed by Qt's reason.
        throw errors::UserFacingError(
            QStringLiteral("%1-Datei kann nicht erzeugt werden: %2")
                .arg(QString::fromLatin1(format).toUpper(), writer.errorString()));
    }
    return bytes;
}

} // namespace imageio
