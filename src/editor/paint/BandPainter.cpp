#include "BandPainter.h"

#include "editor/raster/TileGrid.h"

#include <algorithm>
#include <utility>

namespace editor {

namespace {

// Enough placements a batch that waking the helpers is rare, few enough pixels to keep the
// ring's memory small; enough batches that a helper finds one ready while the owner queues.
constexpr std::size_t kBatches = 4;
constexpr std::size_t kMostWaiting = 256;
constexpr std::int64_t kMostWaitingPixels = std::int64_t{2} << 20;

// The rows [first, end) of the texture a band covers: whole tile rows, shared out evenly.
struct Rows {
    int first;
    int end;
};

Rows bandRows(int band, int bands, int height) {
    const int tileRows = (height + kTileSide - 1) / kTileSide;
    const auto edge = [&](int k) { return std::min(height, tileRows * k / bands * kTileSide); };
    return {edge(band), edge(band + 1)};
}

// The part cut to the rows [first, end) of the texture; its piece rows follow its texture rows.
PaintPart withinRows(PaintPart part, const Rows& rows) {
    const int top = std::max(part.y, rows.first);
    const int bottom = std::min(part.y + part.h, rows.end);
    part.v += top - part.y;
    part.y = top;
    part.h = std::max(0, bottom - top);
    return part;
}

} // namespace

BandPainter::BandPainter(Bitmap& texture, int threads)
    : texture_(texture), bands_(std::max(1, threads)), batches_(kBatches) {
    for (int band = 0; band < bands_; ++band) {
        helpers_.emplace_back([this, band](const std::stop_token& stop) { help(stop, band); });
    }
}

BandPainter::~BandPainter() {
    waitUntilPainted(0);
    for (std::jthread& helper : helpers_) {
        helper.request_stop();
    }
    handedOver_.notify_all();
    helpers_.clear();
}

bool BandPainter::full() const {
    const Batch& batch = queuing();
    return batch.count >= kMostWaiting || batch.pixels >= kMostWaitingPixels;
}

Bitmap& BandPainter::nextPiece() {
    Batch& batch = queuing();
    if (batch.count == batch.waiting.size()) {
        batch.waiting.emplace_back();
    }
    return batch.waiting[batch.count].piece;
}

void BandPainter::queue(const Placement& placement, BlendMode mode, const Bitmap* shared) {
    Batch& batch = queuing();
    if (batch.count == batch.waiting.size()) {
        batch.waiting.emplace_back();
    }
    Waiting& next = batch.waiting[batch.count++];
    next.placement = placement;
    next.mode = mode;
    next.shared = shared;
    const Bitmap& piece = shared ? *shared : next.piece;
    batch.pixels += std::int64_t{piece.width()} * piece.height();
    lastBatch_ = std::size_t(handed_ % batches_.size());
    lastPlace_ = batch.count - 1;
    lastWaits_ = shared == nullptr;
}

// The next batch to queue into is free once the helpers painted what it held a round ago.
void BandPainter::start() {
    if (queuing().count == 0) {
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        queuing().bandsLeft = bands_;
        ++handed_;
    }
    handedOver_.notify_all();
    waitUntilPainted(batches_.size() - 1);
    Batch& next = queuing();
    next.count = 0;
    next.pixels = 0;
}

void BandPainter::paint(Bitmap& last) {
    start();
    waitUntilPainted(0);
    if (lastWaits_) {
        std::swap(last, batches_[lastBatch_].waiting[lastPlace_].piece);
        lastWaits_ = false;
    }
}

void BandPainter::waitUntilPainted(std::uint64_t inHand) {
    std::unique_lock lock(mutex_);
    painted_.wait(lock, [&] { return handed_ - paintedWhole_ <= inHand; });
}

void BandPainter::help(const std::stop_token& stop, int band) {
    std::uint64_t done = 0;
    while (true) {
        Batch* batch = nullptr;
        {
            std::unique_lock lock(mutex_);
            if (!handedOver_.wait(lock, stop, [&] { return done != handed_; })) {
                return;
            }
            batch = &batches_[std::size_t(done % batches_.size())];
        }
        paintBand(*batch, band);
        ++done;
        const std::lock_guard lock(mutex_);
        if (--batch->bandsLeft == 0) {
            ++paintedWhole_;
            painted_.notify_one();
        }
    }
}

void BandPainter::paintBand(const Batch& batch, int band) const {
    const Rows rows = bandRows(band, bands_, texture_.height());
    if (rows.first >= rows.end) {
        return;
    }
    for (std::size_t k = 0; k < batch.count; ++k) {
        const Waiting& waiting = batch.waiting[k];
        for (int p = 0; p < waiting.placement.count; ++p) {
            const PaintPart part = withinRows(waiting.placement.parts[std::size_t(p)], rows);
            if (part.h > 0) {
                paintPart(texture_, waiting.shared ? *waiting.shared : waiting.piece, part,
                          waiting.mode);
            }
        }
    }
}

} // namespace editor
