#include "RandomFill.h"

#include "CutOut.h"
#include "Orientation.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace editor {

RandomFill::RandomFill(Bitmap& texture, Bitmap& piece, RandomSource& random, FillHost& host,
                       std::vector<const Bitmap*> slots, int steps)
    : texture_(texture), piece_(piece), random_(random), host_(host), slots_(std::move(slots)),
      steps_(steps) {
    std::erase_if(slots_, [](const Bitmap* slot) { return slot == nullptr || slot->empty(); });
}

void RandomFill::run(PaintCounter& paints) {
    while (host_.running() && !slots_.empty()) {
        pass(paints);
    }
    if (paints.owesSnapshotAtEnd()) {
        host_.snapshotDue();
    }
}

void RandomFill::pass(PaintCounter& paints) {
    const FillSettings settings = host_.settings();
    const Bitmap& slot = *slots_[random_.below(static_cast<int>(slots_.size()))];
    orientPiece(piece_, slot, orientationCode(settings.orientation));
    cutOut(piece_, settings.cutOut);

    const int tw = texture_.width();
    const int th = texture_.height();
    const bool remaining = settings.kind == FillKind::Remaining;
    int x = scanX_;
    int y = scanY_;
    if (!remaining) {
        x = random_.below(tw);
        y = random_.below(th);
    }
    if (settings.kind != FillKind::Anywhere && !isFree(x, y, settings.base)) {
        // A texture of fewer than 100 pixels tolerates no miss at all.
        if (std::int64_t{tw} * th / 100 < ++misses_) {
            host_.stop();
        }
    } else {
        misses_ = 0;
        place(x, y, settings, paints);
        if (steps_ > 0 && --steps_ == 0) {
            host_.stop();
        }
    }
    if (remaining) {
        advanceScan(settings.base);
    }
    host_.afterPass();
}

int RandomFill::orientationCode(OrientationMode mode) {
    switch (mode) {
    case OrientationMode::Mirror:
        return random_.below(2);
    case OrientationMode::Rotate:
        return random_.below(8);
    case OrientationMode::None:
        break;
    }
    return 0;
}

void RandomFill::place(int x, int y, const FillSettings& settings, PaintCounter& paints) {
    const Placement placement = placePiece(x, y, piece_.width(), piece_.height(), texture_.width(),
                                           texture_.height(), settings.seamless);
    for (int k = 0; k < placement.count; ++k) {
        paintPart(texture_, piece_, placement.parts[k], settings.blend);
        host_.painted(placement.parts[k]);
        if (paints.countPaint()) {
            host_.snapshotDue();
        }
    }
}

// The cursor never moves back: a point behind it is never tested again in this run.
void RandomFill::advanceScan(Color base) {
    const int tw = texture_.width();
    const int th = texture_.height();
    while (scanY_ < th && !isFree(scanX_, scanY_, base)) {
        if (++scanX_ >= tw) {
            scanX_ = 0;
            ++scanY_;
        }
    }
    if (scanY_ >= th) {
        host_.stop();
    }
}

bool RandomFill::isFree(int x, int y, Color base) const {
    return x >= 0 && y >= 0 && x < texture_.width() && y < texture_.height() &&
           texture_.pixel(x, y) == base;
}

} // namespace editor
