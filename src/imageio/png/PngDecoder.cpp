#include "PngDecoder.h"

#include "CommonPngDecoder.h"
#include "LibpngDecoder.h"
#include "errors/UserFacingError.h"

#include <optional>
#include <utility>

namespace imageio {

// The common kind goes the fast way; anything else, and any file the fast way finds fault
// with, is decoded again from the start by libpng, which gives the pixels or the message.
editor::Bitmap decodePng(QIODevice& device) {
    if (!device.isSequential()) {
        const qint64 start = device.pos();
        if (std::optional<editor::Bitmap> picture = decodeCommonPng(device)) {
            return std::move(*picture);
        }
        if (!device.seek(start)) {
            throw errors::UserFacingError(QStringLiteral("PNG-Bild ist ungültig"));
        }
    }
    return decodePngWithLibpng(device);
}

} // namespace imageio
