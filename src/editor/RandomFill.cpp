#include "RandomFill.h"

#include "Orientation.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace editor {

namespace {

// A fill that covers the base colour shrinks the free area with nearly every placement. These
// placements in a row without a new low are no proof yet ...
constexpr std::int64_t kPlacementsBeforeJudging = 256;
// ... these are, or painting the whole texture this often over.
constexpr std::int64_t kPlacementsWithoutProgress = std::int64_t{1} << 16;
constexpr std::int64_t kTexturesWithoutProgress = 4;

} // namespace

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

void RandomFill::stopWhenStalled() {
    const Color base = host_.settings().base;
    watching_ = true;
    freeLeft_ = 0;
    for (int y = 0; y < texture_.height(); ++y) {
        freeLeft_ += freeIn(PaintPart{0, y, 0, 0, texture_.width(), 1}, base);
    }
    fewestFree_ = freeLeft_;
}

void RandomFill::pass(PaintCounter& paints) {
    const FillSettings settings = host_.settings();
    const Bitmap& slot = *slots_[random_.below(static_cast<int>(slots_.size()))];
    orientPiece(piece_, slot, orientationCode(settings.orientation));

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
        judgeProgress();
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
        const PaintPart& part = placement.parts[k];
        const std::int64_t freeBefore = watching_ ? freeIn(part, settings.base) : 0;
        paintPart(texture_, piece_, part, settings.blend);
        if (watching_) {
            freeLeft_ += freeIn(part, settings.base) - freeBefore;
            pixelsSinceFewest_ += std::int64_t{part.w} * part.h;
        }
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

void RandomFill::judgeProgress() {
    if (!watching_) {
        return;
    }
    if (freeLeft_ < fewestFree_) {
        fewestFree_ = freeLeft_;
        placementsSinceFewest_ = 0;
        pixelsSinceFewest_ = 0;
        return;
    }
    const std::int64_t area = std::int64_t{texture_.width()} * texture_.height();
    if (++placementsSinceFewest_ >= kPlacementsBeforeJudging &&
        (pixelsSinceFewest_ >= kTexturesWithoutProgress * area ||
         placementsSinceFewest_ >= kPlacementsWithoutProgress)) {
        stalled_ = true;
        host_.stop();
    }
}

// The base-colour points under the part, within the texture.
std::int64_t RandomFill::freeIn(const PaintPart& part, Color base) const {
    const Bitmap::Pixel pixel = Bitmap::toPixel(base);
    const int left = std::max(part.x, 0);
    const int right = std::min(part.x + part.w, texture_.width());
    std::int64_t count = 0;
    for (int y = std::max(part.y, 0); y < std::min(part.y + part.h, texture_.height()); ++y) {
        const Bitmap::Pixel* row = texture_.row(y);
        count += left < right ? std::count(row + left, row + right, pixel) : 0;
    }
    return count;
}

bool RandomFill::isFree(int x, int y, Color base) const {
    return x >= 0 && y >= 0 && x < texture_.width() && y < texture_.height() &&
           texture_.pixel(x, y) == base;
}

} // namespace editor
