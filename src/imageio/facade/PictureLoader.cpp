/*
 * Loads a picture file by its extension: decoderFor maps the suffix to a decoder or throws, the
 * file is opened as a regular file, and decode hands it to the JPEG or PNG decoder or to Qt for
 * the other kinds. User-facing errors from choosing and decoding come back prefixed with the path.
 * WebP is offered only when Qt lists it among its readable formats, both here and in
 * loadableExtensions.
 */
#include "PictureLoader.h"

#include "errors/UserFacingError.h"
#include "imageio/files/RegularFile.h"
#include "imageio/jpeg/JpegDecoder.h"
#include "imageio/png/PngDecoder.h"
#include "imageio/qt/QtDecoder.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace imageio {

namespace {

enum class Decoder { Jpeg, Png, Bmp, Gif, Ico, Tiff, Webp };

// WebP comes with an optional plug-in of Qt's.
bool readsWebp() {
    // Asks Qt on every call.
    return QImageReader::supportedImageFormats().contains("webp");
}

Decoder decoderFor(const QString& extension) {
    // Compared in lower case, so "JPG" picks the JPEG decoder.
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
    // Without the plug-in "webp" falls through to the unknown-extension error.
    if (key == u"webp" && readsWebp()) {
        return Decoder::Webp;
    }
    if (key == u"wmf" || key == u"emf") {
        throw errors::UserFacingError(
            QStringLiteral("Vektorbilder (.%1) können nicht geladen werden").arg(extension));
    }
    // The message keeps the extension as written, so "Scan.Raw" reports ".Raw".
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
    case Decoder::Webp:
        return decodeWithQt(device, QtPictureKind::Webp);
    }
    // Reached only for a value outside the enum; loadPicture turns the empty bitmap into its
    // no-picture error.
    return {};
}

// With ten slots loading, a decoder's message alone would not say which file failed.
template <class Step> auto namingTheFile(const QString& path, Step&& step) {
    // Only UserFacingError is rewrapped, giving "path: message"; any other exception, such as
    // std::bad_alloc, passes unchanged.
    try {
        return step();
    } catch (const errors::UserFacingError& error) {
        throw errors::UserFacingError(QStringLiteral("%1: %2").arg(path, error.message()));
    }
}

} // namespace

editor::Bitmap loadPicture(const QString& path, Transparency transparency) {
    // The extension is checked before the file is opened, so an unknown kind never touches it.
    const Decoder decoder =
        namingTheFile(path, [&] { return decoderFor(QFileInfo(path).suffix()); });
    QFile file(path);
    // Called outside namingTheFile, so this function adds no path prefix to what it throws.
    openRegularFile(file);
    editor::Bitmap picture = namingTheFile(path, [&] { return decode(decoder, file); });
    // A decoder that returns no pixels gets a message naming the file.
    if (picture.empty()) {
        throw errors::UserFacingError(QStringLiteral("Datei %1 enthält kein Bild").arg(path));
    }
    settleTransparency(picture, transparency);
    return picture;
}

QStringList loadableExtensions() {
    // Must stay in step with the keys decoderFor accepts without a plug-in.
    QStringList extensions{QStringLiteral("bmp"),  QStringLiteral("jpg"), QStringLiteral("jpeg"),
                           QStringLiteral("png"),  QStringLiteral("gif"), QStringLiteral("tif"),
                           QStringLiteral("tiff"), QStringLiteral("ico")};
    if (readsWebp()) {
        extensions << QStringLiteral("webp");
    }
    return extensions;
}

} // namespace imageio
