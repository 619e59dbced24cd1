#include "Parquet.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace editor {

namespace {

// Lays texture row `in` across `out` once, then doubles what is laid: a handful of block
// copies per row however narrow the texture.
void layRow(Bitmap::Pixel* out, const Bitmap::Pixel* in, int textureWidth, int viewWidth) {
    int laid = std::min(textureWidth, viewWidth);
    std::memcpy(out, in, std::size_t(laid) * sizeof(Bitmap::Pixel));
    while (laid < viewWidth) {
        const int step = std::min(laid, viewWidth - laid);
        std::memcpy(out + laid, out, std::size_t(step) * sizeof(Bitmap::Pixel));
        laid += step;
    }
}

// Repeats the first `laid` rows down the view the same way; the rows are contiguous.
void repeatRows(Bitmap& view, int laid) {
    const std::size_t rowBytes = std::size_t(view.width()) * sizeof(Bitmap::Pixel);
    while (laid < view.height()) {
        const int step = std::min(laid, view.height() - laid);
        std::memcpy(view.rows(laid, step), std::as_const(view).row(0),
                    std::size_t(step) * rowBytes);
        laid += step;
    }
}

} // namespace

void tileParquet(Bitmap& view, const Bitmap& texture, Size viewSize) {
    view.setSize(viewSize.width, viewSize.height);
    if (texture.empty()) {
        std::fill_n(view.data(), std::size_t(viewSize.width) * std::size_t(viewSize.height),
                    Bitmap::toPixel(white));
        return;
    }
    if (view.empty()) {
        return;
    }
    const int band = std::min(texture.height(), viewSize.height);
    for (int y = 0; y < band; ++y) {
        layRow(view.row(y), texture.row(y), texture.width(), viewSize.width);
    }
    repeatRows(view, band);
}

} // namespace editor
