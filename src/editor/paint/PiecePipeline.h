#pragma once

#include "editor/raster/Bitmap.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace editor {

// The threads a fill uses unless told otherwise: the processors, at least one.
int processorCount();

// How many pieces `threads` threads make ahead when a piece may hold up to `piecePixels`
// pixels: enough that no worker waits, few enough that the ring stays within a memory budget.
int piecesAhead(int threads, std::int64_t piecePixels);

// Pieces of the coming passes, made ahead by worker threads and handed out strictly in the
// order they were ordered. A piece depends only on its order (a picture and the stamp's draws),
// never on the texture, so the painting thread places piece k while workers make k + 1, k + 2
// and so on. The buffers go round a fixed ring: a piece reuses the memory of an earlier one.
// Only the painting thread orders, takes and cancels; workers run nothing but the orders' make.
class PiecePipeline {
public:
    using Make = std::function<void(Bitmap& piece)>;

    // `threads` counts the taking thread too: with 1 every piece is made by take().
    PiecePipeline(int threads, int depth);
    // Waits for the pieces in the making and ends the workers.
    ~PiecePipeline();
    PiecePipeline(const PiecePipeline&) = delete;
    PiecePipeline& operator=(const PiecePipeline&) = delete;

    std::size_t capacity() const { return ring_.size(); }
    bool full() const { return count_ == ring_.size(); }
    bool empty() const { return count_ == 0; }
    // Orders the next piece; an empty make orders none yet (take() may still ask for one).
    // Only while not full().
    void order(Make make);
    // The oldest order's piece into `piece`, whose buffer the ring keeps for a later order.
    // Made here when no worker has begun it, by `otherwise` when it was ordered without a make.
    // Rethrows what its make threw.
    void take(Bitmap& piece, const Make& otherwise = {});
    // Drops the oldest order without its piece.
    void skip();
    // Forgets every order; returns once no piece is in the making, so what the makes read may
    // change afterwards.
    void cancel();

private:
    enum class State { Waiting, Making, Done };
    struct Order {
        Make make;
        State state = State::Waiting;
        Bitmap piece;
        std::exception_ptr error;
    };

    void work(const std::stop_token& stop);
    // The oldest waiting order with a make, or none; under the lock.
    Order* nextWaiting();
    void make(Order& order, std::unique_lock<std::mutex>& lock);
    Order& oldest() { return ring_[head_]; }
    void drop();

    std::vector<Order> ring_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
    std::mutex mutex_;
    std::condition_variable_any ordered_;
    std::condition_variable made_;
    std::vector<std::jthread> workers_;
};

} // namespace editor
