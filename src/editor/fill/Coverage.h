#pragma once

#include "editor/paint/Placement.h"
#include "editor/raster/Bitmap.h"
#include "editor/raster/Color.h"

#include <cstdint>

namespace editor {

// How much of the texture no longer counts as free, kept up to date paint by paint: a full
// count only when the texture's size or the meaning of "free" changes, then the painted
// rectangle before and after each paint, so a target costs no more than the painting itself.
class Coverage {
public:
    // Recounts when the size, base colour or tolerance differ from the last count.
    void follow(const Bitmap& texture, Color base, int tolerance);
    void beforePaint(const Bitmap& texture, const PaintPart& part);
    void afterPaint(const Bitmap& texture, const PaintPart& part);
    // Whether at least `percent` of the texture is covered.
    bool reached(int percent) const;
    // Points still free at the last count or paint.
    std::int64_t freeLeft() const { return free_; }

private:
    std::int64_t freeIn(const Bitmap& texture, const PaintPart& part) const;

    int width_ = -1;
    int height_ = -1;
    Bitmap::Pixel base_ = 0;
    int tolerance_ = -1;
    std::int64_t free_ = 0;
};

} // namespace editor
