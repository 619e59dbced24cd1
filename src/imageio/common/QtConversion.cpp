/*
 * Converts between editor bitmaps and QImage: the two toQImage variants wrap the bitmap's own
 * buffer as RGB32 or ARGB32. fromQImage checks the size, converts to one of those formats and
 * copies rows into a fresh bitmap.
 */
#include "QtConversion.h"

#include "PictureSize.h"
#include "errors/UserFacingError.h"

#include <cstring>
#include <new>

namespace imageio {

QImage toQImage(const editor::Bitmap& picture) {
    if (picture.empty()) {
        return {};
    }
    return QImage(reinterpret_cast<const uchar*>(picture.data()), picture.width(), picture.height(),
                  picture.width() * 4, QImage::Format_RGB32);
}

QImage toQImageWithAlpha(const editor::Bitmap& picture) {
    if (picture.empty()) {
        return {};
    }
    return QImage(reinterpret_cast<const uchar*>(picture.data()), picture.width(), picture.height(),
                  picture.width() * 4, QImage::Format_ARGB32);
}

editor::Bitmap fromQImage(const QImage& image) {
    if (image.isNull()) {
        throw errors::UserFacingError(QStringLiteral("Bild ist leer"));
    }
    // Checked before the conversion, so an oversized image is refused before Qt allocates its
    // converted copy.
    requirePictureSize(image.width(), image.height());
    // Images with alpha keep it straight in ARGB32; the rest become RGB32 with an opaque top byte.
    const QImage source = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                                        : QImage::Format_RGB32);
    if (source.isNull()) {
        throw std::bad_alloc(); // Qt hands back a null image when the copy cannot be allocated
    }
    auto picture = editor::Bitmap::unfilled(source.width(), source.height());
    const auto rowBytes = static_cast<std::size_t>(source.width()) * 4;
    // Copies width * 4 bytes per row through constScanLine, so whatever stride Qt chose does not
    // matter; every byte of the unfilled bitmap is written.
    for (int y = 0; y < source.height(); ++y) {
        std::memcpy(picture.row(y), source.constScanLine(y), rowBytes);
    }
    return picture;
}

} // namespace imageio
