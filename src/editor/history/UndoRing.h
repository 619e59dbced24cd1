#pragma once

#include "Snapshot.h"
#include "TilePool.h"
#include "editor/raster/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace editor {

// The ring of texture snapshots. Undo walks back through every used entry until it would
// reach the newest again, so entries cut off by a push after undos come back into view.
// Entries share unchanged tiles. When the history outgrows its budget, the entries that undo
// would reach last are dropped, as if the ring were shorter; the newest and the one undo
// returns to are always kept.
class UndoRing {
public:
    // Hands memory the history freed back to the system; the allocator alone may keep it.
    using GiveBack = void (*)() noexcept;

    // The window passes its budget; without one the history is bounded by its capacity alone.
    // `giveBack` runs after the history freed a large amount, and when it ends.
    explicit UndoRing(int capacity = 100,
                      std::size_t budget = std::numeric_limits<std::size_t>::max(),
                      GiveBack giveBack = nullptr);
    ~UndoRing();
    UndoRing(const UndoRing&) = delete;
    UndoRing& operator=(const UndoRing&) = delete;

    // Each step leaves texture, ring and counters as they were when memory runs out.
    void push(Bitmap& texture);
    // Each returns false and changes nothing when the step is refused.
    bool undo(Bitmap& texture);
    bool redo(Bitmap& texture);

    int index() const { return index_; }
    int top() const { return top_; }
    int count() const { return count_; }
    int capacity() const { return capacity_; }
    // Entry k as a bitmap; 0 x 0 for one never pushed or dropped.
    Bitmap entry(int k) const;
    // The bytes the snapshots hold, each shared tile counted once.
    std::size_t bytes() const { return bytes_; }
    // The bytes of tile buffers kept for the next push; with bytes() they stay within budget.
    std::size_t spareBytes() const { return pool_.bytes(); }

private:
    int behindTop(int steps) const { return (top_ - steps + count_) % count_; }
    Snapshot::Base base(const Bitmap& texture) const;
    bool stepTo(int k, Bitmap& texture);
    void drop(int k);
    void dropUnreachable();
    void keepWithinBudget();
    void keepSpares(std::size_t tiles) noexcept;
    void freed(std::size_t bytes) noexcept;

    int capacity_;
    std::size_t budget_;
    GiveBack giveBack_;
    std::vector<Snapshot> entries_;
    int index_ = -1;
    int top_ = -1;
    int count_ = 0;
    std::size_t bytes_ = 0;
    std::size_t notGivenBack_ = 0; // freed since giveBack_ last ran
    TilePool pool_;
    std::uint64_t shownToken_ = 0; // the texture's marks count from the entry at index_
};

} // namespace editor
