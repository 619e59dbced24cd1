/*
 * Runs a random fill as a series of passes, each reading the settings afresh from the host: a slot
 * is drawn by weight, its piece built into piece_, a position chosen, and the piece painted part
 * by part through the host, counting paints toward snapshots. The fill ends through host_.stop()
 * on a step limit, a coverage target, too many misses in a row, an exhausted scan or spacing, or,
 * once stopWhenStalled() is on, when the free area stops shrinking; run() loops until the host no
 * longer runs.
 */
#include "RandomFill.h"

#include "ColorDistance.h"
#include "PlacementUndo.h"
#include "WeightedPick.h"

#include <cstdint>
#include <optional>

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
                       const std::vector<const Bitmap*>& slots, int steps)
    : texture_(texture), piece_(piece), random_(random), host_(host), steps_(steps) {
    // Null or empty slots are left out, but each kept slot keeps its index, which picks its weight
    // and names it in the stamp.
    for (int k = 0; k < static_cast<int>(slots.size()); ++k) {
        if (slots[std::size_t(k)] != nullptr && !slots[std::size_t(k)]->empty()) {
            slots_.push_back({slots[std::size_t(k)], k});
        }
    }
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
    watching_ = true;
    // Sets the baseline the stall check measures against.
    const PassSettings settings{host_.settings(), host_.stampSettings()};
    coverage_.follow(texture_, settings.fill.base, settings.stamp.tolerance);
    fewestFree_ = coverage_.freeLeft();
}

void RandomFill::pass(PaintCounter& paints) {
    const PassSettings settings{host_.settings(), host_.stampSettings()};
    if (counting(settings)) {
        coverage_.follow(texture_, settings.fill.base, settings.stamp.tolerance);
    }
    if (coverageReached(settings)) {
        host_.stop();
        return;
    }
    const std::optional<Stamp> stamp = drawStamp(settings);
    if (!stamp) {
        host_.stop();
        return;
    }
    const bool remaining = settings.fill.kind == FillKind::Remaining;
    // Anywhere places without a test; Free and Remaining need the drawn point to still show the
    // base colour.
    if (settings.fill.kind != FillKind::Anywhere && !isFree(stamp->x, stamp->y, settings)) {
        // A texture of fewer than 100 pixels tolerates no miss at all.
        if (std::int64_t{texture_.width()} * texture_.height() / 100 < ++misses_) {
            host_.stop();
        }
    } else {
        misses_ = 0;
        place(*stamp, settings, paints);
        judgeProgress();
        // A step count of 0 or less sets no limit.
        if (steps_ > 0 && --steps_ == 0) {
            host_.stop();
        }
    }
    // The cursor moves after a miss as well as after a placement.
    if (remaining) {
        advanceScan(settings);
    }
    host_.afterPass();
}

// None when no slot may be taken or no spaced centre is left: the run ends.
std::optional<Stamp> RandomFill::drawStamp(const PassSettings& settings) {
    const std::optional<int> k = pickSlot(settings);
    if (!k) {
        return std::nullopt;
    }
    // The random draws come in a fixed order, slot, orientation, variation, then position, and the
    // piece is built before the position is drawn.
    Stamp stamp;
    stamp.slot = slots_[std::size_t(*k)].number;
    stamp.orientation = orientationCode(settings.fill.orientation);
    stamp.cutOut = settings.fill.cutOut;
    const StampVariation variation = drawVariation(random_, settings.stamp.variation);
    stamp.turn = variation.turn;
    stamp.shift = variation.shift;
    buildPiece(piece_, *slots_[std::size_t(*k)].picture, stamp);
    if (!drawPosition(stamp, settings)) {
        return std::nullopt;
    }
    return stamp;
}

// Entry of slots_; none while every taking slot has weight 0.
std::optional<int> RandomFill::pickSlot(const PassSettings& settings) {
    weights_.clear();
    for (const Taking& slot : slots_) {
        // A slot with no weight listed weighs 1.
        weights_.push_back(slot.number < static_cast<int>(settings.stamp.weights.size())
                               ? settings.stamp.weights[std::size_t(slot.number)]
                               : 1);
    }
    for (const int w : weights_) {
        if (w > 0) {
            return pickWeighted(random_, weights_);
        }
    }
    return std::nullopt;
}

int RandomFill::orientationCode(OrientationMode mode) {
    switch (mode) {
    case OrientationMode::Mirror:
        return random_.below(2);
    case OrientationMode::Rotate:
        return random_.below(8);
    // None draws nothing, so the random sequence is not advanced.
    case OrientationMode::None:
        break;
    }
    return 0;
}

bool RandomFill::drawPosition(Stamp& stamp, const PassSettings& settings) {
    if (settings.fill.kind == FillKind::Remaining) {
        stamp.x = scanX_;
        stamp.y = scanY_;
    } else if (settings.stamp.spacing > 0) {
        const std::optional<Point> centre = nextSpaced(settings);
        if (!centre) {
            return false;
        }
        stamp.x = centre->x;
        stamp.y = centre->y;
    } else {
        stamp.x = random_.below(texture_.width());
        stamp.y = random_.below(texture_.height());
    }
    return true;
}

// A new texture size, distance or wrap starts the spacing afresh.
std::optional<Point> RandomFill::nextSpaced(const PassSettings& settings) {
    const int w = texture_.width();
    const int h = texture_.height();
    // Otherwise the same disc carries on, so new centres keep their spacing from those placed in
    // earlier passes.
    if (!spacing_ || spacing_->width != w || spacing_->height != h ||
        spacing_->distance != settings.stamp.spacing || spacing_->wrap != settings.fill.seamless) {
        spacing_.emplace(Spacing{PoissonDisc(w, h, settings.stamp.spacing, settings.fill.seamless),
                                 w, h, settings.stamp.spacing, settings.fill.seamless});
    }
    return spacing_->disc.next(random_);
}

bool RandomFill::coverageReached(const PassSettings& settings) {
    if (settings.stamp.coverage <= 0) {
        return false;
    }
    return coverage_.reached(settings.stamp.coverage);
}

bool RandomFill::counting(const PassSettings& settings) const {
    return watching_ || settings.stamp.coverage > 0;
}

void RandomFill::place(const Stamp& stamp, const PassSettings& settings, PaintCounter& paints) {
    const Placement placement =
        placePiece(stamp.x, stamp.y, piece_.width(), piece_.height(), texture_.width(),
                   texture_.height(), settings.fill.seamless);
    // A snapshot falling due inside the placement is the one step that can fail; it takes the
    // whole placement back, and the run ends with the error.
    std::optional<PlacementUndo> undo;
    // The undo copy is taken only when a snapshot may fall due within this placement's parts.
    if (paints.dueWithin(placement.count)) {
        undo.emplace(texture_, placement, paints);
    }
    host_.placing(stamp, settings.fill.blend, placement, piece_);
    try {
        paintParts(placement, settings, paints);
    } catch (...) {
        if (undo) {
            // The texture is restored and every part reported painted again, so the host redraws
            // what was taken back; without an undo the error passes on and the texture stays as
            // painted.
            undo->takeBack(texture_, paints);
            host_.placementTakenBack();
            for (int k = 0; k < placement.count; ++k) {
                host_.painted(placement.parts[k]);
            }
        }
        throw;
    }
}

void RandomFill::paintParts(const Placement& placement, const PassSettings& settings,
                            PaintCounter& paints) {
    const bool counts = counting(settings);
    for (int k = 0; k < placement.count; ++k) {
        const PaintPart& part = placement.parts[k];
        if (counts) {
            // The coverage calls bracket the paint so the count follows what it changed; the
            // part's area adds to the pixels painted since the last new low.
            coverage_.beforePaint(texture_, part);
            pixelsSinceFewest_ += std::int64_t{part.w} * part.h;
        }
        paintPart(texture_, piece_, part, settings.fill.blend);
        if (counts) {
            coverage_.afterPaint(texture_, part);
        }
        host_.painted(part);
        // countPaint() reports whether this paint makes a snapshot due.
        if (paints.countPaint()) {
            host_.snapshotDue();
        }
    }
}

void RandomFill::judgeProgress() {
    if (!watching_) {
        return;
    }
    if (coverage_.freeLeft() < fewestFree_) {
        fewestFree_ = coverage_.freeLeft();
        placementsSinceFewest_ = 0;
        pixelsSinceFewest_ = 0;
        return;
    }
    const std::int64_t area = std::int64_t{texture_.width()} * texture_.height();
    // Stalled after at least 256 placements without a new low and then either four textures' worth
    // of pixels or 65 536 placements: a 512 by 512 texture stops once 1 048 576 pixels have been
    // painted since the low.
    if (++placementsSinceFewest_ >= kPlacementsBeforeJudging &&
        (pixelsSinceFewest_ >= kTexturesWithoutProgress * area ||
         placementsSinceFewest_ >= kPlacementsWithoutProgress)) {
        stalled_ = true;
        host_.stop();
    }
}

// The cursor never moves back: a point behind it is never tested again in this run.
void RandomFill::advanceScan(const PassSettings& settings) {
    const int tw = texture_.width();
    const int th = texture_.height();
    // If the point just stamped still shows the base colour, the cursor stays and the next pass
    // stamps it again.
    while (scanY_ < th && !isFree(scanX_, scanY_, settings)) {
        if (++scanX_ >= tw) {
            scanX_ = 0;
            ++scanY_;
        }
    }
    if (scanY_ >= th) {
        host_.stop();
    }
}

bool RandomFill::isFree(int x, int y, const PassSettings& settings) const {
    // Points outside the texture are never free.
    return x >= 0 && y >= 0 && x < texture_.width() && y < texture_.height() &&
           withinTolerance(texture_.row(y)[x], Bitmap::toPixel(settings.fill.base),
                           settings.stamp.tolerance);
}

} // namespace editor
