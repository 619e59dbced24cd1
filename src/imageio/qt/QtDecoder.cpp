#include "QtDecoder.h"

#include "LibraryChatter.h"
#include "editor/raster/SizeLimit.h"
#include "errors/UserFacingError.h"
#include "imageio/bmp/BmpLayout.h"
#include "imageio/common/PictureSize.h"
#include "imageio/common/QtConversion.h"
#include "imageio/gifico/GifFrames.h"
#include "imageio/gifico/IcoPictures.h"

#include <QImageReader>

#include <new>
#include <optional>

namespace imageio {

namespace {

struct KindInfo {
    const char* format;
    const char* damaged;
};

KindInfo infoOf(QtPictureKind kind) {
    switch (kind) {
    case QtPictureKind::Bmp:
        return {"bmp", "Bitmap ist ungültig"};
    case QtPictureKind::Gif:
        return {"gif", "GIF-Bild ist ungültig"};
    case QtPictureKind::Ico:
        return {"ico", "Symbol ist ungültig"};
    case QtPictureKind::Tiff:
        return {"tiff", "TIFF-Bild ist ungültig"};
    case QtPictureKind::Webp:
        return {"webp", "WebP-Bild ist ungültig"};
    }
    return {"", ""};
}

// Qt's own ceiling for one decoded image, in MiB: room for the largest allowed picture even in a
// 64-bit-per-pixel intermediate format.
constexpr int kAllocationLimitMiB = static_cast<int>(editor::kMaxPixels * 8 / (1024 * 1024));

// Qt's bitmap reader reports success on rows the data does not hold and leaves them as the
// allocator found them. A file shorter than its rows is refused; a run-length picture, which may
// skip pixels, is read into an image cleared beforehand, which the reader fills in place.
QImage bmpCanvas(QIODevice& device, const QString& damaged) {
    const std::optional<BmpLayout> layout = peekBmpLayout(device);
    if (!layout || layout->width <= 0 || layout->height == 0) {
        return {}; // Qt's reader refuses these itself
    }
    if (!layout->runLength) {
        if (device.size() - device.pos() < layout->rowsEnd) {
            throw errors::UserFacingError(damaged);
        }
        return {};
    }
    requirePictureSize(layout->width, layout->height);
    QImage canvas(static_cast<int>(layout->width), static_cast<int>(layout->height),
                  QImage::Format_Indexed8);
    if (canvas.isNull()) {
        throw std::bad_alloc();
    }
    canvas.fill(0);
    return canvas;
}

// Looks at the data before the reader consumes its headers: refuses data that ends before the
// picture it declares, and gives the image to read into (a null one lets the reader allocate).
QImage prepareRead(QIODevice& device, QtPictureKind kind, const QString& damaged) {
    if (kind == QtPictureKind::Gif && !firstGifFrameIsWhole(device)) {
        throw errors::UserFacingError(damaged);
    }
    if (kind == QtPictureKind::Ico) {
        requireIconPicturesWithinLimit(device);
    }
    return kind == QtPictureKind::Bmp ? bmpCanvas(device, damaged) : QImage();
}

void requireDeclaredSize(QImageReader& reader) {
    const QSize declared = reader.size();
    if (declared.isValid()) {
        requirePictureSize(declared.width(), declared.height());
    }
}

} // namespace

void allowPicturesUpToTheSizeLimit() {
    QImageReader::setAllocationLimit(kAllocationLimitMiB);
}

editor::Bitmap decodeWithQt(QIODevice& device, QtPictureKind kind) {
    const KindInfo info = infoOf(kind);
    silenceLibraryChatter();
    const QString damaged = QString::fromUtf8(info.damaged);
    QImage image = prepareRead(device, kind, damaged);
    QImageReader reader(&device, info.format);
    reader.setAutoDetectImageFormat(false);
    allowPicturesUpToTheSizeLimit();
    requireDeclaredSize(reader);
    const uchar* const canvas = image.constBits();
    if (!reader.read(&image) || image.isNull()) {
        throw errors::UserFacingError(damaged);
    }
    if (canvas != nullptr && image.constBits() != canvas) {
        throw errors::UserFacingError(
            damaged); // read into fresh memory: no telling which pixels were set
    }
    return fromQImage(image);
}

} // namespace imageio
