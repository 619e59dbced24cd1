/*
 * Builds the wrapped copy row by row into an unfilled bitmap, since each of its pixels is written
 * exactly once.
 */
#include "Roll.h"

#include "editor/raster/Geometry.h"

#include <algorithm>

namespace editor {

Bitmap rolled(const Bitmap& picture, Point shift) {
    const int w = picture.width();
    const int h = picture.height();
    Bitmap result = Bitmap::unfilled(w, h);
    result.setBrushColor(picture.brushColor());
    if (picture.empty()) {
        return result;
    }
    const int dx = floorMod(shift.x, w);
    const int dy = floorMod(shift.y, h);
    for (int y = 0; y < h; ++y) {
        const Bitmap::Pixel* from = picture.data() + static_cast<std::size_t>(y) * w;
        Bitmap::Pixel* to = result.data() + static_cast<std::size_t>((y + dy) % h) * w;
        // With w = 5 and dx = 2, source columns 0..2 land at 2..4 and columns 3..4 wrap round to
        // 0..1.
        std::copy(from, from + (w - dx), to + dx);
        std::copy(from + (w - dx), from + w, to);
    }
    return result;
}

} // namespace editor
