/*
 * Counts the texture points that still show the base colour, within a tolerance, and keeps that
 * count current. Call follow before painting, then beforePaint and afterPaint around each paint
 * with the same part. The part's free points are taken off before the paint and added back after
 * it, so the total moves only by what the paint changed.
 */
#include "Coverage.h"

#include "editor/raster/ColorDistance.h"

#include <algorithm>

namespace editor {

void Coverage::follow(const Bitmap& texture, Color base, int tolerance) {
    const Bitmap::Pixel pixel = Bitmap::toPixel(base);
    // The first call always recounts, because width_ starts at -1.
    if (texture.width() == width_ && texture.height() == height_ && pixel == base_ &&
        tolerance == tolerance_) {
        return;
    }
    width_ = texture.width();
    height_ = texture.height();
    base_ = pixel;
    tolerance_ = tolerance;
    free_ = freeIn(texture, {0, 0, 0, 0, width_, height_});
}

void Coverage::beforePaint(const Bitmap& texture, const PaintPart& part) {
    free_ -= freeIn(texture, part);
}

void Coverage::afterPaint(const Bitmap& texture, const PaintPart& part) {
    free_ += freeIn(texture, part);
}

bool Coverage::reached(int percent) const {
    const std::int64_t total = std::int64_t{width_} * height_;
    // Example: a 200×100 texture with 5000 free points is 15000 of 20000 covered, and 1500000 >=
    // 75 × 20000 holds at 75 percent.
    return (total - free_) * 100 >= std::int64_t{percent} * total;
}

// Only the part's target inside the texture: that is all a paint can change.
std::int64_t Coverage::freeIn(const Bitmap& texture, const PaintPart& part) const {
    const int x0 = std::max(part.x, 0);
    const int y0 = std::max(part.y, 0);
    const int x1 = std::min(part.x + part.w, texture.width());
    const int y1 = std::min(part.y + part.h, texture.height());
    std::int64_t count = 0;
    const Bitmap::Pixel base = base_;
    const int tolerance = tolerance_;
    for (int y = y0; y < y1; ++y) {
        const Bitmap::Pixel* row = texture.row(y);
        // Taking the larger of x0 and x1 makes the range empty when the part lies wholly left or
        // right of the texture.
        const Bitmap::Pixel* end = row + std::max(x0, x1);
        // Tolerance 0, the common case, is a plain compare of the colour bits.
        count +=
            tolerance == 0
                ? std::count_if(row + x0, end,
                                [base](Bitmap::Pixel p) { return ((p ^ base) & 0xFFFFFFu) == 0; })
                : std::count_if(row + x0, end, [base, tolerance](Bitmap::Pixel p) {
                      return withinTolerance(p, base, tolerance);
                  });
    }
    return count;
}

} // namespace editor
