#include "Clipboard.h"

#include "errors/UserFacingError.h"
#include "imageio/common/QtConversion.h"
#include "imageio/png/PngDecoder.h"
#include "imageio/qt/QtDecoder.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <new>
#include <optional>
#include <utility>

namespace imageio {

namespace {

[[noreturn]] void refuseClipboard() {
    throw errors::UserFacingError(
        QStringLiteral("Format der Zwischenablage wird nicht unterstützt"));
}

editor::Bitmap decodeBmp(QIODevice& device) {
    return decodeWithQt(device, QtPictureKind::Bmp);
}

struct OfferedKind {
    const char* mimeType;
    editor::Bitmap (*decode)(QIODevice&);
};
constexpr OfferedKind kOfferedKinds[] = {{"image/png", decodePng}, {"image/bmp", decodeBmp}};

// Encoded pictures another program offers go through this program's own decoders, with their
// size limit and their checks of damaged data. Empty when none of these kinds is offered.
std::optional<editor::Bitmap> decodeOffered(const QMimeData& data) {
    for (const OfferedKind& kind : kOfferedKinds) {
        QByteArray bytes = data.data(QString::fromLatin1(kind.mimeType));
        if (!bytes.isEmpty()) {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            return kind.decode(buffer);
        }
    }
    return std::nullopt;
}

editor::Bitmap decodeAny(const QMimeData& data) {
    if (std::optional<editor::Bitmap> picture = decodeOffered(data)) {
        return std::move(*picture);
    }
    // A picture this program put there, or one of another kind that Qt decodes itself.
    allowPicturesUpToTheSizeLimit();
    const QImage image = qvariant_cast<QImage>(data.imageData());
    if (image.isNull()) {
        refuseClipboard();
    }
    return fromQImage(image);
}

} // namespace

void copyToClipboard(const editor::Bitmap& picture) {
    // The wrapped image shares the bitmap's buffer; the clipboard needs its own copy.
    const QImage copy = toQImage(picture).copy();
    if (copy.isNull() && !picture.empty()) {
        throw std::bad_alloc();
    }
    QGuiApplication::clipboard()->setImage(copy);
}

editor::Bitmap pictureFromClipboard(Transparency transparency) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr) {
        refuseClipboard();
    }
    return pictureFromMimeData(*data, transparency);
}

editor::Bitmap pictureFromMimeData(const QMimeData& data, Transparency transparency) {
    editor::Bitmap picture = decodeAny(data);
    settleTransparency(picture, transparency);
    return picture;
}

} // namespace imageio
