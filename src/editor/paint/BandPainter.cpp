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
// Bands for each thread: enough that a thread put aside holds up little, few enough that
// placements seldom fall into two.
constexpr int kBandsPerThread = 4;

// The part cut to the rows [first, end) of the texture; its piece rows follow its texture rows.
PaintPart withinRows(PaintPart part, int first, int end) {
    const int top = std::max(part.y, first);
    const int bottom = std::min(part.y + part.h, end);
    part.v += top - part.y;
    part.y = top;
    part.h = std::max(0, bottom - top);
    return part;
}

} // namespace

// Whole tile rows, shared out evenly; never more bands than tile rows.
BandPainter::BandPainter(Bitmap& texture, int threads)
    : texture_(texture), height_(texture.height()), batches_(kBatches) {
    threads = std::max(1, threads);
    const int height = height_;
    const int tileRows = std::max(1, (height + kTileSide - 1) / kTileSide);
    const int count = std::min(tileRows, threads * kBandsPerThread);
    const auto edge = [&](int k) { return std::min(height, tileRows * k / count * kTileSide); };
    for (int k = 0; k < count; ++k) {
        bands_.push_back({edge(k), edge(k + 1)});
    }
    for (int k = 0; k < threads; ++k) {
        const std::size_t home = bands_.size() * std::size_t(k) / std::size_t(threads);
        helpers_.emplace_back([this, home](const std::stop_token& stop) { help(stop, home); });
    }
}

BandPainter::~BandPainter() {
    waitUntilPainted(0);
    for (std::jthread& helper : helpers_) {
        helper.request_stop();
    }
    ready_.notify_all();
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
        queuing().bandsLeft = bands_.size();
        ++handed_;
    }
    ready_.notify_all();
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
    while (handed_ - paintedWhole_ > inHand) {
        const std::size_t band = readyBand(0);
        if (band < bands_.size()) {
            paintNext(band, lock);
        } else {
            painted_.wait(lock);
        }
    }
}

std::size_t BandPainter::readyBand(std::size_t from) const {
    for (std::size_t k = 0; k < bands_.size(); ++k) {
        const std::size_t band = (from + k) % bands_.size();
        if (!bands_[band].busy && bands_[band].next < handed_) {
            return band;
        }
    }
    return bands_.size();
}

// A band that has more to paint afterwards is mostly taken up again by the same thread; should
// that be the owner on its way out, a helper is woken for it.
void BandPainter::paintNext(std::size_t band, std::unique_lock<std::mutex>& lock) {
    Band& painting = bands_[band];
    painting.busy = true;
    Batch& batch = batches_[std::size_t(painting.next % batches_.size())];
    lock.unlock();
    paintBand(batch, painting);
    lock.lock();
    painting.busy = false;
    ++painting.next;
    if (--batch.bandsLeft == 0) {
        ++paintedWhole_;
        painted_.notify_all();
    }
    if (painting.next < handed_) {
        ready_.notify_one();
    }
}

// Each helper starts from a band of its own, and stays with the band it painted last while it
// has work, so the texture rows it touches stay in its cache.
void BandPainter::help(const std::stop_token& stop, std::size_t home) {
    std::unique_lock lock(mutex_);
    while (true) {
        if (!ready_.wait(lock, stop, [&] { return readyBand(home) < bands_.size(); })) {
            return;
        }
        home = readyBand(home);
        paintNext(home, lock);
    }
}

void BandPainter::paintBand(const Batch& batch, const Band& band) const {
    for (std::size_t k = 0; k < batch.count; ++k) {
        const Waiting& waiting = batch.waiting[k];
        for (int p = 0; p < waiting.placement.count; ++p) {
            const PaintPart part =
                withinRows(waiting.placement.parts[std::size_t(p)], band.first, band.end);
            if (part.h > 0) {
                paintPart(texture_, waiting.shared ? *waiting.shared : waiting.piece, part,
                          waiting.mode);
            }
        }
    }
}

} // namespace editor
