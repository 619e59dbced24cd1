#include "Clipboard.h"

#include "PlatformError.h"
#include "QtConversion.h"

#include <QClipboard>
#include <QGuiApplication>

#include <new>

namespace imageio {

void copyToClipboard(const editor::Bitmap& picture) {
    // The wrapped image shares the bitmap's buffer; the clipboard needs its own copy.
    const QImage copy = toQImage(picture).copy();
    if (copy.isNull() && !picture.empty()) {
        throw std::bad_alloc();
    }
    QGuiApplication::clipboard()->setImage(copy);
}

editor::Bitmap pictureFromClipboard() {
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) {
        throw PlatformError(QStringLiteral("Format der Zwischenablage wird nicht unterstützt"));
    }
    return fromQImage(image);
}

} // namespace imageio
