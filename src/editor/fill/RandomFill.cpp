#include "RandomFill.h"

#include "WeightedPick.h"
#include "editor/history/PlacementUndo.h"
#include "editor/raster/ColorDistance.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

namespace editor {

namespace {

// A fill that covers the base colour shrinks the free area with nearly every placement. These
// placements in a row without a new low are no proof yet ...
constexpr std::int64_t kPlacementsBeforeJudging = 256;
// ... these are, or painting the whole texture this often over.
constexpr std::int64_t kPlacementsWithoutProgress = std::int64_t{1} << 16;
constexpr std::int64_t kTexturesWithoutProgress = 4;

// The largest piece a slot can give: its picture at the largest scale, turned.
std::int64_t largestPiece(const std::vector<const Bitmap*>& slots) {
    std::int64_t largest = 0;
    for (const Bitmap* slot : slots) {
        if (slot != nullptr) {
            const std::int64_t side = std::int64_t{slot->width()} + slot->height();
            largest = std::max(largest, side * side);
        }
    }
    const std::int64_t scale = kMaxScalePercent / 100;
    return largest * scale * scale;
}

bool sameCutOut(const CutOut& a, const CutOut& b) {
    return a.on == b.on &&
           (!a.on || (a.key == b.key && a.tolerance == b.tolerance && a.softEdge == b.softEdge));
}

bool sameVariation(const VariationSettings& a, const VariationSettings& b) {
    return a.angle == b.angle && a.scaleMin == b.scaleMin && a.scaleMax == b.scaleMax &&
           a.hue == b.hue && a.saturation == b.saturation && a.value == b.value;
}

} // namespace

bool RandomFill::DrawKey::operator==(const DrawKey& other) const {
    return remaining == other.remaining && orientation == other.orientation &&
           sameVariation(variation, other.variation) && weights == other.weights &&
           spacing == other.spacing && (spacing == 0 || seamless == other.seamless) &&
           sameCutOut(cutOut, other.cutOut) && blend == other.blend && width == other.width &&
           height == other.height && slotPictures == other.slotPictures;
}

RandomFill::RandomFill(Bitmap& texture, Bitmap& piece, RandomSource& random, FillDriver& host,
                       const std::vector<const Bitmap*>& slots, int steps, int threads)
    : texture_(texture), piece_(piece), random_(random), host_(host), steps_(steps),
      threads_(std::max(1, threads)),
      pipeline_(threads_, piecesAhead(threads_, largestPiece(slots))) {
    for (int k = 0; k < static_cast<int>(slots.size()); ++k) {
        if (slots[std::size_t(k)] != nullptr && !slots[std::size_t(k)]->empty()) {
            slots_.push_back({slots[std::size_t(k)], k});
        }
    }
    unwatched_ = threads_ > 1 && !host_.looksBetweenPasses();
}

// Whichever way the run ends, the source, the piece and the workers are left as one thread
// would leave them.
void RandomFill::run(PaintCounter& paints) {
    consumed_ = random_;
    picturesVersion_ = host_.slotPicturesVersion();
    takeSlotPictures();
    try {
        while (host_.running() && !slots_.empty()) {
            pass(paints);
        }
    } catch (...) {
        paintWaiting();
        discardAhead();
        throw;
    }
    finish();
    if (paints.owesSnapshotAtEnd()) {
        host_.snapshotDue();
    }
}

void RandomFill::finish() {
    paintWaiting();
    discardAhead();
    if (pieceOwed_) {
        buildPiece(piece_, *pictures_[std::size_t(pieceOwed_->entry)], *pieceOwed_->stamp);
        pieceOwed_.reset();
    }
}

void RandomFill::takeSlotPictures() {
    pictureCopies_.clear();
    pictures_.clear();
    if (threads_ > 1) {
        pictureCopies_.reserve(slots_.size());
        for (const Taking& slot : slots_) {
            pictureCopies_.push_back(*slot.picture);
            pictures_.push_back(&pictureCopies_.back());
        }
    } else {
        for (const Taking& slot : slots_) {
            pictures_.push_back(slot.picture);
        }
    }
}

void RandomFill::stopWhenStalled() {
    watching_ = true;
    const PassSettings settings{host_.settings(), host_.stampSettings()};
    coverage_.follow(texture_, settings.fill.base, settings.fill.freeTolerance);
    fewestFree_ = coverage_.freeLeft();
}

void RandomFill::pass(PaintCounter& paints) {
    const PassSettings settings{host_.settings(), host_.stampSettings()};
    const bool keeps = keepsPaints(settings);
    if (!keeps) {
        paintWaiting();
    } else if (!painter_ || !painter_->fits()) {
        paintWaiting();
        painter_.emplace(texture_, threads_);
    }
    if (counting(settings)) {
        coverage_.follow(texture_, settings.fill.base, settings.fill.freeTolerance);
    }
    if (coverageReached(settings)) {
        host_.stop();
        return;
    }
    Drawn drawn = nextDrawn(settings);
    if (drawn.ends) {
        pipeline_.skip();
        if (drawn.stamp) {
            pieceOwed_ = std::move(drawn);
        }
        host_.stop();
        return;
    }
    const bool remaining = settings.fill.kind == FillKind::Remaining;
    if (remaining) {
        drawn.stamp->x = scanX_;
        drawn.stamp->y = scanY_;
    }
    const Stamp& stamp = *drawn.stamp;
    if (settings.fill.kind != FillKind::Anywhere && !isFree(stamp.x, stamp.y, settings)) {
        pipeline_.skip();
        pieceOwed_ = std::move(drawn);
        // A texture of fewer than 100 pixels tolerates no miss at all.
        if (std::int64_t{texture_.width()} * texture_.height() / 100 < ++misses_) {
            host_.stop();
        }
    } else {
        misses_ = 0;
        if (keeps) {
            placeKept(std::move(drawn), settings, paints);
        } else {
            const PieceAlpha alpha = drawn.alpha;
            Bitmap& piece = alpha == PieceAlpha::Premultiplied ? premultiplied_ : piece_;
            takePiece(drawn, piece);
            place(stamp, settings, paints, piece, alpha);
            if (alpha == PieceAlpha::Premultiplied) {
                pieceOwed_ = std::move(drawn);
            }
        }
        judgeProgress();
        if (steps_ > 0 && --steps_ == 0) {
            host_.stop();
        }
    }
    if (remaining) {
        advanceScan(settings);
    }
    handOver();
}

// The next pass's draws, taken ahead with those of the passes after it while the pipeline has
// room. Draws taken under other settings are taken back first.
RandomFill::Drawn RandomFill::nextDrawn(const PassSettings& settings) {
    const DrawKey key = keyOf(settings);
    if (!ahead_.empty() && !(ahead_.front().key == key)) {
        discardAhead();
    }
    if (key.slotPictures != picturesVersion_) {
        paintWaiting(); // what waits may paint from the pictures taken so far
        discardAhead();
        picturesVersion_ = key.slotPictures;
        takeSlotPictures();
    }
    while (!pipeline_.full() && (ahead_.empty() || !ahead_.back().ends)) {
        drawAhead(settings, key);
    }
    Drawn drawn = std::move(ahead_.front());
    ahead_.pop_front();
    consumed_ = drawn.after;
    followSpacing(drawn, settings);
    return drawn;
}

// A point taken when drawn gets no piece yet; the free kind alone tests it.
void RandomFill::drawAhead(const PassSettings& settings, const DrawKey& key) {
    Drawn drawn{key, {}, false, 0, PieceAlpha::Straight, {}, {}};
    drawStamp(settings, drawn);
    drawn.after = random_;
    if (drawn.stamp) {
        drawn.alpha = paintedAlpha(*drawn.stamp, settings.fill.blend);
    }
    // A plain copy costs less than handing it to a worker: take() makes it here.
    const bool wanted =
        !drawn.ends && costlyToBuild(*drawn.stamp) &&
        (settings.fill.kind != FillKind::Free || isFree(drawn.stamp->x, drawn.stamp->y, settings));
    if (wanted) {
        const Bitmap* picture = pictures_[std::size_t(drawn.entry)];
        pipeline_.order([picture, stamp = *drawn.stamp, alpha = drawn.alpha](Bitmap& piece) {
            buildPiece(piece, *picture, stamp, alpha);
        });
    } else {
        pipeline_.order({});
    }
    ahead_.push_back(std::move(drawn));
}

RandomFill::DrawKey RandomFill::keyOf(const PassSettings& settings) {
    return {settings.fill.kind == FillKind::Remaining,
            settings.fill.orientation,
            settings.stamp.variation,
            settings.fill.weights,
            settings.fill.spacing,
            settings.fill.seamless,
            settings.stamp.cutOut,
            settings.fill.blend,
            texture_.width(),
            texture_.height(),
            host_.slotPicturesVersion()};
}

void RandomFill::discardAhead() {
    pipeline_.cancel();
    ahead_.clear();
    random_ = consumed_;
    spacing_ = consumedSpacing_;
}

void RandomFill::takePiece(const Drawn& drawn, Bitmap& piece) {
    const Bitmap* picture = pictures_[std::size_t(drawn.entry)];
    const Stamp& stamp = *drawn.stamp;
    pipeline_.take(piece, [picture, &stamp, alpha = drawn.alpha](Bitmap& made) {
        buildPiece(made, *picture, stamp, alpha);
    });
    pieceOwed_.reset();
}

// Painting by bands gains only while no pass reads the texture, and only where the pieces are
// copies made by this thread: pieces that need workers keep every thread busy making them, and
// painters beside them would only take turns with them for the same cores.
bool RandomFill::keepsPaints(const PassSettings& settings) const {
    const StampSettings& stamp = settings.stamp;
    return unwatched_ && settings.fill.kind == FillKind::Anywhere && !counting(settings) &&
           !stamp.cutOut.on && !stamp.variation.turns() && !stamp.variation.shiftsColour();
}

void RandomFill::paintWaiting() {
    if (painter_) {
        painter_->paint(piece_);
    }
}

// The spacing as the passes taken so far left it, for draws taken back: the centre drawn again
// from the same source.
void RandomFill::followSpacing(const Drawn& drawn, const PassSettings& settings) {
    if (!drawn.beforeSpacing) {
        return;
    }
    spaceFor(consumedSpacing_, {drawn.key.width, drawn.key.height}, settings);
    RandomSource source = *drawn.beforeSpacing;
    consumedSpacing_->disc.next(source);
}

// Between passes the host sees the source as the passes taken so far left it; when it draws
// from it (a fill started from an event), the draws taken ahead are no longer the next ones.
void RandomFill::handOver() {
    const RandomSource ahead = std::exchange(random_, consumed_);
    host_.afterPass();
    if (random_ == consumed_) {
        random_ = ahead;
    } else {
        consumed_ = random_;
        pipeline_.cancel();
        ahead_.clear();
        spacing_ = consumedSpacing_;
    }
}

// The run ends when no slot may be taken or no spaced centre is left.
void RandomFill::drawStamp(const PassSettings& settings, Drawn& drawn) {
    const std::optional<int> k = pickSlot(settings);
    if (!k) {
        drawn.ends = true;
        return;
    }
    Stamp stamp;
    stamp.slot = slots_[std::size_t(*k)].number;
    stamp.orientation = orientationCode(settings.fill.orientation);
    stamp.cutOut = settings.stamp.cutOut;
    const StampVariation variation = drawVariation(random_, settings.stamp.variation);
    stamp.turn = variation.turn;
    stamp.shift = variation.shift;
    drawn.entry = *k;
    if (settings.fill.kind != FillKind::Remaining && settings.fill.spacing > 0) {
        drawn.beforeSpacing = random_;
    }
    // Without a place the stamp still counts: the run leaves its piece as the piece.
    drawn.ends = !drawPosition(stamp, settings);
    drawn.stamp = stamp;
}

// Entry of slots_; none while every taking slot has weight 0.
std::optional<int> RandomFill::pickSlot(const PassSettings& settings) {
    weights_.clear();
    for (const Taking& slot : slots_) {
        weights_.push_back(slot.number < static_cast<int>(settings.fill.weights.size())
                               ? settings.fill.weights[std::size_t(slot.number)]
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
    case OrientationMode::None:
        break;
    }
    return 0;
}

bool RandomFill::drawPosition(Stamp& stamp, const PassSettings& settings) {
    if (settings.fill.kind == FillKind::Remaining) {
        stamp.x = scanX_;
        stamp.y = scanY_;
    } else if (settings.fill.spacing > 0) {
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
    spaceFor(spacing_, texture_.size(), settings);
    return spacing_->disc.next(random_);
}

void RandomFill::spaceFor(std::optional<Spacing>& spacing, Size area,
                          const PassSettings& settings) {
    if (!spacing || spacing->area != area || spacing->distance != settings.fill.spacing ||
        spacing->wrap != settings.fill.seamless) {
        spacing.emplace(Spacing{PoissonDisc(area, settings.fill.spacing, settings.fill.seamless),
                                area, settings.fill.spacing, settings.fill.seamless});
    }
}

bool RandomFill::coverageReached(const PassSettings& settings) {
    if (settings.fill.coverage <= 0) {
        return false;
    }
    return coverage_.reached(settings.fill.coverage);
}

bool RandomFill::counting(const PassSettings& settings) const {
    return watching_ || settings.fill.coverage > 0;
}

// A piece that is the slot's picture as it is gets no copy: the painter paints the picture.
// A snapshot falling due within the placement must hold every paint before it, so what waits
// is painted and this placement is painted at once.
void RandomFill::placeKept(Drawn drawn, const PassSettings& settings, PaintCounter& paints) {
    const Stamp& stamp = *drawn.stamp;
    const Bitmap& picture = *pictures_[std::size_t(drawn.entry)];
    const bool asIs = stamp.orientation == 0 && !costlyToBuild(stamp);
    Bitmap* piece = nullptr;
    if (asIs) {
        pipeline_.skip();
    } else {
        piece = &painter_->nextPiece();
        takePiece(drawn, *piece);
    }
    const Bitmap& painted = asIs ? picture : *piece;
    const Placement placement =
        placePiece({stamp.x, stamp.y}, painted.size(), texture_.size(), settings.fill.seamless);
    if (paints.dueWithin(placement.count)) {
        paintWaiting();
        if (asIs) {
            buildPiece(piece_, picture, stamp);
        } else {
            std::swap(piece_, *piece);
        }
        pieceOwed_.reset();
        place(stamp, settings, paints, piece_, PieceAlpha::Straight);
        return;
    }
    host_.placing(stamp, settings.fill.blend, placement, painted);
    painter_->queue(placement, settings.fill.blend, asIs ? &picture : nullptr);
    if (asIs) {
        pieceOwed_ = std::move(drawn);
    }
    for (int k = 0; k < placement.count; ++k) {
        host_.painted(placement.parts[k]);
        paints.countPaint();
    }
    if (painter_->full()) {
        painter_->start();
    }
}

// `piece` is piece_ or premultiplied_.
void RandomFill::place(const Stamp& stamp, const PassSettings& settings, PaintCounter& paints,
                       Bitmap& piece, PieceAlpha alpha) {
    const Placement placement =
        placePiece({stamp.x, stamp.y}, piece.size(), texture_.size(), settings.fill.seamless);
    // A snapshot falling due inside the placement is the one step that can fail; it takes the
    // whole placement back, and the run ends with the error.
    std::optional<PlacementUndo> undo;
    if (paints.dueWithin(placement.count)) {
        undo.emplace(texture_, placement, paints);
    }
    host_.placing(stamp, settings.fill.blend, placement, piece);
    try {
        paintParts(placement, settings, paints, piece, alpha);
    } catch (...) {
        if (undo) {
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
                            PaintCounter& paints, const Bitmap& piece, PieceAlpha alpha) {
    const bool counts = counting(settings);
    for (int k = 0; k < placement.count; ++k) {
        const PaintPart& part = placement.parts[k];
        if (counts) {
            coverage_.beforePaint(texture_, part);
            pixelsSinceFewest_ += std::int64_t{part.w} * part.h;
        }
        paintPart(texture_, piece, part, settings.fill.blend, alpha);
        if (counts) {
            coverage_.afterPaint(texture_, part);
        }
        host_.painted(part);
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
    return x >= 0 && y >= 0 && x < texture_.width() && y < texture_.height() &&
           withinTolerance(Argb{texture_.row(y)[x]}, opaque(settings.fill.base),
                           settings.fill.freeTolerance);
}

} // namespace editor
