#include "BandPainter.h"

#include "TileGrid.h"

#include <algorithm>

namespace editor {

namespace {

// Enough placements that waking the helpers is rare, few enough pixels to stay in the caches'
// reach and the memory small.
constexpr std::size_t kMostWaiting = 512;
constexpr std::int64_t kMostWaitingPixels = std::int64_t{4} << 20;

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
    : texture_(texture), bands_(std::max(1, threads)) {
    for (int band = 1; band < bands_; ++band) {
        helpers_.emplace_back([this, band](const std::stop_token& stop) { help(stop, band); });
    }
}

BandPainter::~BandPainter() {
    for (std::jthread& helper : helpers_) {
        helper.request_stop();
    }
    started_.notify_all();
    helpers_.clear();
}

bool BandPainter::full() const {
    return count_ >= kMostWaiting || waitingPixels_ >= kMostWaitingPixels;
}

Bitmap& BandPainter::nextPiece() {
    if (count_ == waiting_.size()) {
        waiting_.emplace_back();
    }
    return waiting_[count_].piece;
}

void BandPainter::queue(const Placement& placement, BlendMode mode) {
    Waiting& next = waiting_[count_++];
    next.placement = placement;
    next.mode = mode;
    waitingPixels_ += std::int64_t{next.piece.width()} * next.piece.height();
}

void BandPainter::paint(Bitmap& last) {
    if (count_ == 0) {
        return;
    }
    if (!helpers_.empty()) {
        const std::lock_guard lock(mutex_);
        ++round_;
        busy_ = int(helpers_.size());
    }
    started_.notify_all();
    paintBand(0);
    if (!helpers_.empty()) {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return busy_ == 0; });
    }
    std::swap(last, waiting_[count_ - 1].piece);
    count_ = 0;
    waitingPixels_ = 0;
}

void BandPainter::help(const std::stop_token& stop, int band) {
    std::uint64_t done = 0;
    while (true) {
        {
            std::unique_lock lock(mutex_);
            if (!started_.wait(lock, stop, [&] { return round_ != done; })) {
                return;
            }
            done = round_;
        }
        paintBand(band);
        const std::lock_guard lock(mutex_);
        if (--busy_ == 0) {
            finished_.notify_one();
        }
    }
}

void BandPainter::paintBand(int band) {
    const Rows rows = bandRows(band, bands_, texture_.height());
    if (rows.first >= rows.end) {
        return;
    }
    for (std::size_t k = 0; k < count_; ++k) {
        const Waiting& waiting = waiting_[k];
        for (int p = 0; p < waiting.placement.count; ++p) {
            const PaintPart part = withinRows(waiting.placement.parts[std::size_t(p)], rows);
            if (part.h > 0) {
                paintPart(texture_, waiting.piece, part, waiting.mode);
            }
        }
    }
}

} // namespace editor
