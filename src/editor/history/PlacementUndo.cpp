/*
 * Saves what a placement is about to paint over so that it can be undone. For each of the
 * placement's parts, the constructor clips the part to the texture, then copies the pixels inside
 * that clip into a bitmap of its own. It also keeps a copy of the paint counter. takeBack writes
 * each saved bitmap back over its area, then restores the counter.
 */
#include "PlacementUndo.h"

#include <algorithm>

namespace editor {

namespace {

// The part of the texture a paint can change; empty where the part lies outside it.
Rect onTexture(const PaintPart& part, const Bitmap& texture) {
    // For example, x = -5 and w = 20 on a texture 100 wide give left 0 and right 15. A part with x
    // = 120 gives left = right = 100, so it is empty.
    const int left = std::clamp(part.x, 0, texture.width());
    const int top = std::clamp(part.y, 0, texture.height());
    return {left, top, std::clamp(part.x + part.w, left, texture.width()),
            std::clamp(part.y + part.h, top, texture.height())};
}

} // namespace

PlacementUndo::PlacementUndo(const Bitmap& texture, const Placement& placement,
                             const PaintCounter& paints)
    : count_(placement.count), paints_(paints) {
    // count_ indexes areas_ and under_, which hold four entries each, so placement.count must not
    // exceed four.
    for (int k = 0; k < count_; ++k) {
        const Rect area = onTexture(placement.parts[k], texture);
        const int w = area.right - area.left;
        const int h = area.bottom - area.top;
        areas_[k] = area;
        // An empty area gives a 0-wide or 0-high bitmap, so the copy and its later take-back move
        // no pixels.
        under_[k] = Bitmap(w, h);
        under_[k].copyRect({0, 0, w, h}, texture, area);
    }
}

void PlacementUndo::takeBack(Bitmap& texture, PaintCounter& paints) const {
    for (int k = 0; k < count_; ++k) {
        const Bitmap& under = under_[k];
        texture.copyRect(areas_[k], under, {0, 0, under.width(), under.height()});
    }
    // The counter is restored only after every area has been written back.
    paints = paints_;
}

} // namespace editor
