/*
 * Turns the editor's size limit into a user-facing error that names the declared width and height.
 */
#include "PictureSize.h"

#include "editor/raster/SizeLimit.h"
#include "errors/UserFacingError.h"

namespace imageio {

void requirePictureSize(std::int64_t width, std::int64_t height) {
    if (!editor::sizeWithinLimit(width, height)) {
        throw errors::UserFacingError(QStringLiteral("Bild ist zu groß (%1x%2)")
                                          .arg(QString::number(width), QString::number(height)));
    }
}

} // namespace imageio
