/*
 * Paints queued placements into the texture on one helper thread per band of tile rows, using two
 * batches in turn: the owner fills one through nextPiece() and queue() while the helpers paint the
 * other. start() waits for the round under way, flips the batches, bumps round_ and sets busy_.
 * The last helper to finish wakes the owner, and paint() waits for that too before handing back
 * the last piece.
 */
#include "BandPainter.h"

#include "TileGrid.h"

#include <algorithm>
#include <utility>

namespace editor {

namespace {

// Enough placements that waking the helpers is rare, few enough pixels to keep the memory of
// the two batches small.
constexpr std::size_t kMostWaiting = 1024;
constexpr std::int64_t kMostWaitingPixels = std::int64_t{4} << 20;

// The rows [first, end) of the texture a band covers: whole tile rows, shared out evenly.
struct Rows {
    int first;
    int end;
};

// Tile rows are shared out by integer division, so bands differ by at most one tile row: with 7
// tile rows and 3 bands the edges fall at tile rows 0, 2, 4 and 7, the last clipped to the height.
Rows bandRows(int band, int bands, int height) {
    const int tileRows = (height + kTileSide - 1) / kTileSide;
    const auto edge = [&](int k) { return std::min(height, tileRows * k / bands * kTileSide); };
    return {edge(band), edge(band + 1)};
}

// The part cut to the rows [first, end) of the texture; its piece rows follow its texture rows.
PaintPart withinRows(PaintPart part, const Rows& rows) {
    // Example: a part at y 10, h 20 cut to rows [16, 32) becomes y 16, h 14 with v moved down by
    // 6; with no overlap h comes out 0.
    const int top = std::max(part.y, rows.first);
    const int bottom = std::min(part.y + part.h, rows.end);
    part.v += top - part.y;
    part.y = top;
    part.h = std::max(0, bottom - top);
    return part;
}

} // namespace

BandPainter::BandPainter(Bitmap& texture, int threads)
    : texture_(texture), bands_(std::max(1, threads - 1)) {
    for (int band = 0; band < bands_; ++band) {
        helpers_.emplace_back([this, band](const std::stop_token& stop) { help(stop, band); });
    }
}

BandPainter::~BandPainter() {
    waitForHelpers();
    for (std::jthread& helper : helpers_) {
        helper.request_stop();
    }
    started_.notify_all();
    helpers_.clear();
}

bool BandPainter::full() const {
    const Batch& batch = batches_[std::size_t(queuing_)];
    return batch.count >= kMostWaiting || batch.pixels >= kMostWaitingPixels;
}

Bitmap& BandPainter::nextPiece() {
    Batch& batch = batches_[std::size_t(queuing_)];
    if (batch.count == batch.waiting.size()) {
        batch.waiting.emplace_back();
    }
    return batch.waiting[batch.count].piece;
}

void BandPainter::queue(const Placement& placement, BlendMode mode) {
    Batch& batch = batches_[std::size_t(queuing_)];
    // Takes the slot nextPiece() just handed out, so nextPiece() must come first; lastBatch_ and
    // lastPlace_ let paint() find this piece.
    Waiting& next = batch.waiting[batch.count++];
    next.placement = placement;
    next.mode = mode;
    batch.pixels += std::int64_t{next.piece.width()} * next.piece.height();
    lastBatch_ = queuing_;
    lastPlace_ = batch.count - 1;
}

// The batch handed over is the one painted before: its buffers are free to queue into again.
void BandPainter::start() {
    waitForHelpers();
    if (batches_[std::size_t(queuing_)].count == 0) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        queuing_ ^= 1;
        ++round_;
        // busy_ is set under the lock in the same step as the flip, so a waitForHelpers() that
        // follows cannot pass until every helper has finished this round.
        busy_ = bands_;
    }
    started_.notify_all();
    Batch& next = batches_[std::size_t(queuing_)];
    next.count = 0;
    next.pixels = 0;
}

void BandPainter::paint(Bitmap& last) {
    start();
    waitForHelpers();
    if (lastBatch_ >= 0) {
        std::swap(last, batches_[std::size_t(lastBatch_)].waiting[lastPlace_].piece);
        lastBatch_ = -1;
    }
}

void BandPainter::waitForHelpers() {
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return busy_ == 0; });
}

void BandPainter::help(const std::stop_token& stop, int band) {
    std::uint64_t done = 0;
    while (true) {
        const Batch* batch = nullptr;
        {
            std::unique_lock lock(mutex_);
            // `done` holds the last round this helper painted, so each round is painted once; the
            // wait returns false only when a stop is requested before a new round arrives.
            if (!started_.wait(lock, stop, [&] { return round_ != done; })) {
                return;
            }
            done = round_;
            batch = &batches_[std::size_t(queuing_ ^ 1)];
        }
        paintBand(*batch, band);
        const std::lock_guard lock(mutex_);
        if (--busy_ == 0) {
            finished_.notify_one();
        }
    }
}

void BandPainter::paintBand(const Batch& batch, int band) const {
    const Rows rows = bandRows(band, bands_, texture_.height());
    // Happens when there are more bands than tile rows.
    if (rows.first >= rows.end) {
        return;
    }
    for (std::size_t k = 0; k < batch.count; ++k) {
        const Waiting& waiting = batch.waiting[k];
        for (int p = 0; p < waiting.placement.count; ++p) {
            const PaintPart part = withinRows(waiting.placement.parts[std::size_t(p)], rows);
            if (part.h > 0) {
                paintPart(texture_, waiting.piece, part, waiting.mode);
            }
        }
    }
}

} // namespace editor
