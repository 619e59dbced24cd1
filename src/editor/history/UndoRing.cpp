#include "UndoRing.h"

#include "editor/raster/TileGrid.h"

#include <algorithm>
#include <stdexcept>

namespace editor {

namespace {

int checkedCapacity(int capacity) {
    if (capacity < 1) {
        throw std::invalid_argument("UndoRing: capacity must be at least 1");
    }
    return capacity;
}

// Freeing less than this is left to the allocator to reuse.
constexpr std::size_t kGiveBackAfter = std::size_t{16} << 20;

} // namespace

UndoRing::UndoRing(int capacity, std::size_t budget, GiveBack giveBack)
    : capacity_(checkedCapacity(capacity)), budget_(budget), giveBack_(giveBack),
      entries_(static_cast<std::size_t>(capacity)) {}

UndoRing::~UndoRing() {
    entries_.clear();
    pool_.keep(0);
    if (giveBack_) {
        giveBack_();
    }
}

// The snapshot is taken before the counters move; nothing after it can fail.
void UndoRing::push(Bitmap& texture) {
    const int k = (index_ + 1) % capacity_;
    const auto tiles =
        static_cast<std::size_t>(TileGrid(texture.width(), texture.height()).count());
    pool_.reserve(tiles);
    std::size_t added = 0;
    Snapshot snapshot = Snapshot::take(texture, base(texture),
                                       &entries_[static_cast<std::size_t>(k)], pool_, added);
    const std::size_t held = bytes_ + added + pool_.bytes();
    drop(k);
    entries_[static_cast<std::size_t>(k)] = std::move(snapshot);
    bytes_ += added;
    index_ = k;
    if (index_ >= count_) {
        count_ = index_ + 1;
    }
    top_ = index_;
    shownToken_ = texture.forgetWrites();
    dropUnreachable();
    keepWithinBudget();
    keepSpares(tiles);
    freed(held - bytes_ - pool_.bytes());
}

// Before the first push there is nothing to step to, and the modulus would be zero.
bool UndoRing::undo(Bitmap& texture) {
    if (count_ == 0) {
        return false;
    }
    const int c = (index_ + count_ - 1) % count_;
    return c != top_ && stepTo(c, texture);
}

bool UndoRing::redo(Bitmap& texture) {
    return index_ != top_ && stepTo((index_ + 1) % count_, texture);
}

Bitmap UndoRing::entry(int k) const {
    if (k < 0 || k >= count_) {
        return {};
    }
    return entries_[static_cast<std::size_t>(k)].toBitmap();
}

Snapshot::Base UndoRing::base(const Bitmap& texture) const {
    if (index_ < 0) {
        return {};
    }
    return {&entries_[static_cast<std::size_t>(index_)],
            texture.writtenTiles().token() == shownToken_};
}

// Restoring first keeps index_ on the entry the texture shows if the restore fails.
bool UndoRing::stepTo(int k, Bitmap& texture) {
    const Snapshot& target = entries_[static_cast<std::size_t>(k)];
    if (!target.held()) {
        return false;
    }
    target.restore(texture, base(texture));
    shownToken_ = texture.forgetWrites();
    index_ = k;
    return true;
}

void UndoRing::drop(int k) {
    bytes_ -= entries_[static_cast<std::size_t>(k)].release(pool_);
}

// Undo stops at the first dropped entry, so every entry behind it is out of reach.
void UndoRing::dropUnreachable() {
    bool cut = false;
    for (int s = 1; s < count_; ++s) {
        const int k = behindTop(s);
        cut = cut || !entries_[static_cast<std::size_t>(k)].held();
        if (cut) {
            drop(k);
        }
    }
}

// The entries undo would reach last go first; the one it returns to stays, or a budget smaller
// than the texture would leave undo nothing to do.
void UndoRing::keepWithinBudget() {
    for (int s = count_ - 1; s >= 2 && bytes_ > budget_; --s) {
        drop(behindTop(s));
    }
}

// As many spares as one push of the texture can use, within what the budget leaves.
void UndoRing::keepSpares(std::size_t tiles) noexcept {
    const std::size_t left = budget_ > bytes_ ? budget_ - bytes_ : 0;
    pool_.keep(std::min(tiles, left / TilePool::kTileBytes));
}

void UndoRing::freed(std::size_t bytes) noexcept {
    notGivenBack_ += bytes;
    if (notGivenBack_ >= kGiveBackAfter && giveBack_) {
        giveBack_();
        notGivenBack_ = 0;
    }
}

} // namespace editor
