/*
 * Decodes BMP, GIF, ICO and TIFF through Qt's QImageReader with the format forced, then converts
 * the QImage into the editor's bitmap. Memory is bounded twice: by Qt's allocation limit and by
 * the picture-size check on the declared size, made before any pixels are read.
 */
#include "QtDecoder.h"

#include "PictureSize.h"
#include "PlatformError.h"
#include "QtConversion.h"
#include "editor/SizeLimit.h"

#include <QImageReader>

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
    }
    return {"", ""};
}

// Qt's own ceiling for one decoded image, in MiB: room for the largest allowed picture even in a
// 64-bit-per-pixel intermediate format.
constexpr int kAllocationLimitMiB = static_cast<int>(editor::kMaxPixels * 8 / (1024 * 1024));

} // namespace

editor::Bitmap decodeWithQt(QIODevice& device, QtPictureKind kind) {
    const KindInfo info = infoOf(kind);
    QImageReader reader(&device, info.format);
    // With detection off, content of another format is not recognised: a PNG named .bmp fails with
    // the BMP message instead of loading.
    reader.setAutoDetectImageFormat(false);
    reader.setAllocationLimit(kAllocationLimitMiB);
    const QSize declared = reader.size();
    // Some readers cannot report a size without decoding. An invalid size skips the early check
    // and leaves the allocation limit as the bound.
    if (declared.isValid()) {
        requirePictureSize(declared.width(), declared.height());
    }
    QImage image;
    // A null image counts as damage even when read reports success.
    if (!reader.read(&image) || image.isNull()) {
        throw PlatformError(QString::fromUtf8(info.damaged));
    }
    return fromQImage(image);
}

} // namespace imageio
