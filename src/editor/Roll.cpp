/*
 * Rolls a picture in place: each row is copied, split at the shift, into a scratch buffer on its
 * shifted row, and the buffer is then copied back.
 */
#include "Roll.h"

#include "ViewMapping.h"

#include <algorithm>
#include <vector>

namespace editor {

void roll(Bitmap& picture, int dx, int dy) {
    const int w = picture.width();
    const int h = picture.height();
    if (picture.empty()) {
        return;
    }
    dx = floorMod(dx, w);
    dy = floorMod(dy, h);
    Bitmap::Pixel* pixels = picture.data();
    std::vector<Bitmap::Pixel> rolled(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const Bitmap::Pixel* from = pixels + static_cast<std::size_t>(y) * w;
        Bitmap::Pixel* to = rolled.data() + static_cast<std::size_t>((y + dy) % h) * w;
        // With dx in 0 .. w - 1, a row's first w - dx pixels move to column dx onward and its last
        // dx wrap to column 0; e.g. w = 4, dx = 1 sends pixel 3 to column 0.
        std::copy(from, from + (w - dx), to + dx);
        std::copy(from + (w - dx), from + w, to);
    }
    std::copy(rolled.begin(), rolled.end(), pixels);
}

} // namespace editor
