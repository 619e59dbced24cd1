#pragma once

#include "PaintCounter.h"
#include "editor/paint/Placement.h"
#include "editor/raster/Bitmap.h"

#include <array>

namespace editor {

// What a placement is about to paint over, and the paint count before it, taken before the
// first paint: a snapshot falling due inside the placement is the one step there that can fail,
// and the placement it interrupts is then taken back whole.
class PlacementUndo {
public:
    PlacementUndo(const Bitmap& texture, const Placement& placement, const PaintCounter& paints);

    // Puts the pixels and the count back; allocates nothing.
    void takeBack(Bitmap& texture, PaintCounter& paints) const;

private:
    int count_;
    std::array<Rect, 4> areas_{};
    std::array<Bitmap, 4> under_;
    PaintCounter paints_;
};

} // namespace editor
