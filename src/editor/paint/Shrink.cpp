/*
 * Shrinks a picture by averaging each block × block square: sumRows adds up each block's red,
 * green and blue over one output row's source rows, and shrinkArea turns each sum into a rounded
 * mean. Only output pixels whose blocks meet the area are rewritten.
 */
#include "Shrink.h"

#include <algorithm>
#include <cstdint>

namespace editor {

namespace {

// The sums of one output row's blocks over the texture rows y0 .. y1, one channel per lane.
void sumRows(const Bitmap& picture, int block, int y0, int y1, int c0, int c1,
             std::uint32_t* sums) {
    const int width = picture.width();
    for (int y = y0; y < y1; ++y) {
        const Bitmap::Pixel* row = picture.row(y);
        for (int c = c0; c < c1; ++c) {
            // x1 cuts the last block at the picture's right edge, so a partial block sums only the
            // columns it has.
            const int x1 = std::min((c + 1) * block, width);
            std::uint32_t r = 0, g = 0, b = 0;
            for (int x = c * block; x < x1; ++x) {
                const Bitmap::Pixel p = row[x];
                r += (p >> 16) & 0xFF;
                g += (p >> 8) & 0xFF;
                b += p & 0xFF;
            }
            std::uint32_t* s = sums + 3 * (c - c0);
            s[0] += r;
            s[1] += g;
            s[2] += b;
        }
    }
}

} // namespace

void shrinkArea(Bitmap& shrunk, const Bitmap& picture, int block, Rect area) {
    const int w = (picture.width() + block - 1) / block;
    const int h = (picture.height() + block - 1) / block;
    if (shrunk.width() != w || shrunk.height() != h) {
        shrunk.setSize(w, h);
    }
    // Pixel bounds become block indices, with left and top rounding down and right and bottom
    // rounding up. With block 4, an area from 5 to 9 covers columns 1 and 2.
    const int c0 = std::max(area.left, 0) / block;
    const int c1 = std::min((std::max(area.right, 0) + block - 1) / block, w);
    const int r0 = std::max(area.top, 0) / block;
    const int r1 = std::min((std::max(area.bottom, 0) + block - 1) / block, h);
    if (c0 >= c1) {
        return;
    }
    std::vector<std::uint32_t> sums(3 * static_cast<std::size_t>(c1 - c0));
    for (int r = r0; r < r1; ++r) {
        std::fill(sums.begin(), sums.end(), 0);
        const int y0 = r * block;
        const int y1 = std::min(y0 + block, picture.height());
        sumRows(picture, block, y0, y1, c0, c1, sums.data());
        Bitmap::Pixel* out = shrunk.span(c0, r, c1 - c0);
        for (int c = c0; c < c1; ++c) {
            // n counts the pixels actually summed, e.g. 4 × 2 for a bottom block cut to two rows.
            // Adding n / 2 before dividing rounds to the nearest value.
            const std::uint32_t n = static_cast<std::uint32_t>(
                (std::min((c + 1) * block, picture.width()) - c * block) * (y1 - y0));
            const std::uint32_t* s = sums.data() + 3 * (c - c0);
            out[c - c0] = 0xFF000000u | ((s[0] + n / 2) / n) << 16 | ((s[1] + n / 2) / n) << 8 |
                          ((s[2] + n / 2) / n);
        }
    }
}

void shrink(Bitmap& shrunk, const Bitmap& picture, int block) {
    shrinkArea(shrunk, picture, block, {0, 0, picture.width(), picture.height()});
}

} // namespace editor
