/*
 * Loads a picture file by choosing a decoder from the file-name extension alone, compared without
 * regard to case, then opening the file and decoding it. An unknown or vector extension is
 * rejected with a German message for the user before the file is opened. An empty decode result is
 * also an error. A decoded picture then has its transparency settled as the caller asked.
 */
#include "PictureLoader.h"

#include "JpegDecoder.h"
#include "PngDecoder.h"
#include "QtDecoder.h"
#include "RegularFile.h"
#include "errors/UserFacingError.h"

#include <QFile>
#include <QFileInfo>

namespace imageio {

namespace {

enum class Decoder { Jpeg, Png, Bmp, Gif, Ico, Tiff };

Decoder decoderFor(const QString& extension) {
    // Only the comparison uses the lowered text, so "PNG" and "png" both choose the PNG decoder.
    // The messages quote the extension as it was typed.
    const QString key = extension.toLower();
    if (key == u"jpg" || key == u"jpeg") {
        return Decoder::Jpeg;
    }
    if (key == u"png") {
        return Decoder::Png;
    }
    if (key == u"bmp") {
        return Decoder::Bmp;
    }
    if (key == u"gif") {
        return Decoder::Gif;
    }
    if (key == u"ico") {
        return Decoder::Ico;
    }
    if (key == u"tif" || key == u"tiff") {
        return Decoder::Tiff;
    }
    // Metafile extensions get their own message, which says that vector pictures cannot be loaded
    // instead of calling the extension unknown.
    if (key == u"wmf" || key == u"emf") {
        throw errors::UserFacingError(
            QStringLiteral("Vektorbilder (.%1) können nicht geladen werden").arg(extension));
    }
    throw errors::UserFacingError(
        QStringLiteral("Unbekannte Bilddateierweiterung (.%1)").arg(extension));
}

editor::Bitmap decode(Decoder decoder, QIODevice& device) {
    switch (decoder) {
    case Decoder::Jpeg:
        return decodeJpeg(device);
    case Decoder::Png:
        return decodePng(device);
    case Decoder::Bmp:
        return decodeWithQt(device, QtPictureKind::Bmp);
    case Decoder::Gif:
        return decodeWithQt(device, QtPictureKind::Gif);
    case Decoder::Ico:
        return decodeWithQt(device, QtPictureKind::Ico);
    case Decoder::Tiff:
        return decodeWithQt(device, QtPictureKind::Tiff);
    }
    // A value outside the enumerators yields an empty bitmap, which loadPicture turns into the "no
    // picture" error.
    return {};
}

} // namespace

editor::Bitmap loadPicture(const QString& path, Transparency transparency) {
    // The decoder is chosen before the file is opened, so a bad extension fails without touching
    // the file. A name without a suffix gives an empty extension and the unknown-extension
    // message.
    const Decoder decoder = decoderFor(QFileInfo(path).suffix());
    QFile file(path);
    openRegularFile(file);
    editor::Bitmap picture = decode(decoder, file);
    if (picture.empty()) {
        throw errors::UserFacingError(QStringLiteral("Datei %1 enthält kein Bild").arg(path));
    }
    settleTransparency(picture, transparency);
    return picture;
}

} // namespace imageio
