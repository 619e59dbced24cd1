#include "RingModel.h"

#include <algorithm>

RingModel::RingModel(int capacity)
    : capacity_(capacity), entries_(static_cast<std::size_t>(capacity)) {}

int RingModel::nextIndex() const {
    return index_ + 1 == capacity_ ? 0 : index_ + 1;
}

void RingModel::push(const editor::Bitmap& snapshot) {
    index_ = nextIndex();
    top_ = index_;
    count_ = std::max(count_, index_ + 1);
    entries_[static_cast<std::size_t>(index_)] = snapshot;
}

// Back through every used entry, in ring order, until the next step would land on the newest.
bool RingModel::undo() {
    if (count_ == 0) {
        return false;
    }
    const int before = index_ == 0 ? count_ - 1 : index_ - 1;
    if (before == top_) {
        return false;
    }
    index_ = before;
    return true;
}

// Forward, in ring order, until the newest entry is shown.
bool RingModel::redo() {
    if (index_ == top_) {
        return false;
    }
    index_ = index_ + 1 == count_ ? 0 : index_ + 1;
    return true;
}

const editor::Bitmap& RingModel::entry(int k) const {
    return entries_.at(static_cast<std::size_t>(k));
}
