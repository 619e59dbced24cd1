#pragma once

#include "Bitmap.h"
#include "Blend.h"
#include "Placement.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace editor {

// Placements kept back and then painted by bands of texture rows, one thread per band. Each
// band is painted in the order the placements were queued, so every pixel meets the same
// paints in the same order as when they are painted one after another: the bytes are the same.
// The bands start on tile rows, so no two threads mark the same written tile. Nothing reads the
// texture while placements wait: the owner paints them first.
class BandPainter {
public:
    // `threads` counts the painting thread too, which paints the first band.
    BandPainter(Bitmap& texture, int threads);
    // Ends the helpers; placements still waiting are not painted.
    ~BandPainter();
    BandPainter(const BandPainter&) = delete;
    BandPainter& operator=(const BandPainter&) = delete;

    bool empty() const { return count_ == 0; }
    // Whether the waiting placements hold as many pieces or pixels as should wait at once.
    bool full() const;
    // The buffer for the next placement's piece; the painter keeps it until paint().
    Bitmap& nextPiece();
    // Queues the piece last handed out by nextPiece() to be painted by `placement`.
    void queue(const Placement& placement, BlendMode mode);
    // Paints every waiting placement and returns once all are painted; `last` and the piece
    // queued last trade buffers, so `last` holds that piece. Nothing happens while empty().
    void paint(Bitmap& last);

private:
    struct Waiting {
        Bitmap piece;
        Placement placement;
        BlendMode mode = BlendMode::Copy;
    };

    void help(const std::stop_token& stop, int band);
    void paintBand(int band);

    Bitmap& texture_;
    int bands_;
    std::vector<Waiting> waiting_;
    std::size_t count_ = 0;
    std::int64_t waitingPixels_ = 0;

    std::mutex mutex_;
    std::condition_variable_any started_;
    std::condition_variable finished_;
    std::uint64_t round_ = 0;
    int busy_ = 0;
    std::vector<std::jthread> helpers_;
};

} // namespace editor
