#pragma once

#include "Blend.h"
#include "Placement.h"
#include "editor/raster/Bitmap.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace editor {

// Placements kept back and painted by helper threads, a band of texture rows at a time, while
// the owner queues the next ones. Each band is painted in the order the placements were queued,
// so every pixel meets the same paints in the same order as when they are painted one after
// another: the bytes are the same. The bands start on tile rows, so no two threads mark the
// same written tile. There are a few bands for each thread, and any free thread, the owner
// too while it waits, takes any band whose next batch is ready: a thread the machine puts aside
// holds up one band, not the rest. Batches go round a ring, so neither side waits for the other
// to be woken as long as a batch is free to queue and one is ready to paint. Nobody may touch
// the texture while placements wait or are painted: the owner calls paint() first.
class BandPainter {
public:
    // `threads` helpers paint: the owner only queues, which costs little beside them. The bands
    // are cut for the texture's height at the time.
    BandPainter(Bitmap& texture, int threads);
    // Paints the placements handed over and ends the helpers; those still queued are not
    // painted.
    ~BandPainter();
    BandPainter(const BandPainter&) = delete;
    BandPainter& operator=(const BandPainter&) = delete;

    // Whether the bands were cut for the texture's height as it is now.
    bool fits() const { return height_ == texture_.height(); }
    // Whether the queued placements hold as many pieces or pixels as should wait at once.
    bool full() const;
    // The buffer for the next placement's piece; the painter keeps it until it is painted.
    Bitmap& nextPiece();
    // Queues the piece last handed out by nextPiece() to be painted by `placement`; or, with
    // `shared`, that picture, which must stay as it is until painted.
    void queue(const Placement& placement, BlendMode mode, const Bitmap* shared = nullptr);
    // Hands the queued placements to the helpers; while every batch is in their hands, helps
    // them until one is free.
    void start();
    // Paints every placement queued or handed over and returns once all are painted; `last`
    // then trades buffers with the piece queued last, so it holds that piece. With nothing
    // queued since the last paint(), or a shared picture queued last, `last` stays as it is.
    void paint(Bitmap& last);

private:
    struct Waiting {
        Bitmap piece;
        const Bitmap* shared = nullptr; // painted in place of piece
        Placement placement;
        BlendMode mode = BlendMode::Copy;
    };
    struct Batch {
        std::vector<Waiting> waiting;
        std::size_t count = 0;
        std::int64_t pixels = 0;
        std::size_t bandsLeft = 0; // yet to be painted, under the lock
    };
    // The texture rows [first, end) and, under the lock, the next batch to paint in them.
    struct Band {
        int first = 0;
        int end = 0;
        std::uint64_t next = 0;
        bool busy = false;
    };

    void help(const std::stop_token& stop, std::size_t home);
    // Under the lock: the first band from `from` on whose next batch is handed over and that
    // nobody paints; bands_.size() when there is none.
    std::size_t readyBand(std::size_t from) const;
    // Paints the band's next batch, the lock let go meanwhile.
    void paintNext(std::size_t band, std::unique_lock<std::mutex>& lock);
    void paintBand(const Batch& batch, const Band& band) const;
    // Paints ready bands until at most `inHand` batches are in the helpers' hands.
    void waitUntilPainted(std::uint64_t inHand);
    Batch& queuing() { return batches_[std::size_t(handed_ % batches_.size())]; }
    const Batch& queuing() const { return batches_[std::size_t(handed_ % batches_.size())]; }

    Bitmap& texture_;
    int height_;
    std::vector<Band> bands_;
    std::vector<Batch> batches_;
    // Where the piece queued last lies, as batch and place: the batch's vector may grow.
    std::size_t lastBatch_ = 0;
    std::size_t lastPlace_ = 0;
    bool lastWaits_ = false;

    std::mutex mutex_;
    std::condition_variable_any ready_; // a band has work that no thread may be looking for
    std::condition_variable painted_;   // a batch is painted whole
    // Batches handed over and batches painted in every band, counted from the start; a batch
    // is painted whole only after those before it.
    std::uint64_t handed_ = 0;
    std::uint64_t paintedWhole_ = 0;
    std::vector<std::jthread> helpers_;
};

} // namespace editor
