/*
 * Makes pieces on worker threads ahead of need and hands them out in the order they were ordered,
 * through a fixed ring of orders guarded by mutex_. order() fills the slot after the newest order.
 * Workers and take() claim the oldest Waiting order that has a make, mark it Making and run it
 * unlocked, then mark it Done and notify made_. take() waits for the oldest order, making later
 * ones meanwhile, then swaps its buffer out and drops it. skip() and cancel() wait for makes in
 * progress before dropping, so no make writes into a dropped slot.
 */
#include "PiecePipeline.h"

#include <algorithm>
#include <utility>

namespace editor {

namespace {

constexpr int kAheadPerThread = 4;
constexpr std::int64_t kRingBudget = std::int64_t{256} << 20; // bytes

} // namespace

// For example, 4 threads and a 1024 × 1024 piece: 268 435 456 / 4 194 304 = 64 pieces fit, clamped
// to 16.
int piecesAhead(int threads, std::int64_t piecePixels) {
    if (threads <= 1) {
        return 1;
    }
    const std::int64_t fit = kRingBudget / std::max<std::int64_t>(1, piecePixels * 4);
    return int(std::clamp<std::int64_t>(fit, 2, std::int64_t{kAheadPerThread} * threads));
}

int processorCount() {
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

// A depth below 1 still gives one slot, and the taking thread counts as one of `threads`, so only
// threads − 1 workers start.
PiecePipeline::PiecePipeline(int threads, int depth) : ring_(std::size_t(std::max(1, depth))) {
    for (int k = 1; k < threads; ++k) {
        workers_.emplace_back([this](const std::stop_token& stop) { work(stop); });
    }
}

// Stop is asked of every worker before any is joined; clearing the vector joins each jthread once
// its current make returns.
PiecePipeline::~PiecePipeline() {
    for (std::jthread& worker : workers_) {
        worker.request_stop();
    }
    ordered_.notify_all();
    workers_.clear();
}

// Workers are woken only for a piece they can make: a wake-up costs more than a plain copy.
void PiecePipeline::order(Make make) {
    const bool forWorkers = static_cast<bool>(make) && !workers_.empty();
    {
        const std::lock_guard lock(mutex_);
        // The slot keeps its piece buffer from the order before it.
        Order& next = ring_[(head_ + count_) % ring_.size()];
        next.make = std::move(make);
        next.state = State::Waiting;
        next.error = nullptr;
        ++count_;
    }
    if (forWorkers) {
        ordered_.notify_one();
    }
}

// While a worker makes the oldest piece, this thread makes a later one instead of waiting.
void PiecePipeline::take(Bitmap& piece, const Make& otherwise) {
    std::unique_lock lock(mutex_);
    Order& first = oldest();
    // `otherwise` is used only while no thread has begun the order.
    if (first.state == State::Waiting && !first.make) {
        first.make = otherwise;
    }
    while (first.state != State::Done) {
        if (first.state == State::Waiting) {
            make(first, lock);
        } else if (Order* later = nextWaiting()) {
            make(*later, lock);
        } else {
            made_.wait(lock);
        }
    }
    // The error is taken out so a reused slot starts clean; on an error the caller's buffer is
    // left untouched.
    const std::exception_ptr error = std::exchange(first.error, nullptr);
    if (!error) {
        std::swap(piece, first.piece);
    }
    drop();
    if (error) {
        std::rethrow_exception(error);
    }
}

void PiecePipeline::skip() {
    std::unique_lock lock(mutex_);
    // A Waiting oldest order is dropped unmade; only a Making one is waited for.
    made_.wait(lock, [this] { return oldest().state != State::Making; });
    drop();
}

void PiecePipeline::cancel() {
    std::unique_lock lock(mutex_);
    made_.wait(lock, [this] {
        for (std::size_t k = 0; k < count_; ++k) {
            if (ring_[(head_ + k) % ring_.size()].state == State::Making) {
                return false;
            }
        }
        return true;
    });
    while (count_ > 0) {
        drop();
    }
}

void PiecePipeline::drop() {
    // Clearing the make releases what it captured; the piece buffer stays for the next order.
    oldest().make = nullptr;
    oldest().error = nullptr;
    head_ = (head_ + 1) % ring_.size();
    --count_;
}

void PiecePipeline::work(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (!stop.stop_requested()) {
        if (Order* order = nextWaiting()) {
            make(*order, lock);
        } else {
            // Returns on a new make or on a stop request; the loop then rechecks the stop.
            ordered_.wait(lock, stop, [this] { return nextWaiting() != nullptr; });
        }
    }
}

PiecePipeline::Order* PiecePipeline::nextWaiting() {
    for (std::size_t k = 0; k < count_; ++k) {
        Order& order = ring_[(head_ + k) % ring_.size()];
        if (order.state == State::Waiting && order.make) {
            return &order;
        }
    }
    return nullptr;
}

// Runs the make outside the lock; its piece buffer belongs to this thread meanwhile.
void PiecePipeline::make(Order& order, std::unique_lock<std::mutex>& lock) {
    // Marking Making before unlocking keeps other threads from claiming the same order.
    order.state = State::Making;
    lock.unlock();
    std::exception_ptr error;
    try {
        order.make(order.piece);
    } catch (...) {
        error = std::current_exception();
    }
    lock.lock();
    order.error = error;
    order.state = State::Done;
    // Every waiter on made_ is woken, since take, skip and cancel wait on different conditions.
    made_.notify_all();
}

} // namespace editor
