#include "UndoRing.h"

#include <stdexcept>

namespace editor {

namespace {

int checkedCapacity(int capacity) {
    if (capacity < 1) {
        throw std::invalid_argument("UndoRing: capacity must be at least 1");
    }
    return capacity;
}

} // namespace

UndoRing::UndoRing(int capacity)
    : UndoMax(checkedCapacity(capacity)), UndoBmp(static_cast<std::size_t>(capacity)) {}

// The snapshot is taken before the counters move: if memory runs out, the entry and the
// counters stay as they were.
void UndoRing::push(const Bitmap& texture) {
    const int k = (UndoIdx + 1) % UndoMax;
    UndoBmp[static_cast<std::size_t>(k)].copyFrom(texture);
    UndoIdx = k;
    if (UndoIdx >= UndoCnt) {
        UndoCnt = UndoIdx + 1;
    }
    UndoTop = UndoIdx;
}

// Before the first push there is nothing to step to, and the modulus would be zero.
bool UndoRing::undo(Bitmap& texture) {
    if (UndoCnt == 0) {
        return false;
    }
    const int c = (UndoIdx + UndoCnt - 1) % UndoCnt;
    if (c == UndoTop) {
        return false;
    }
    restore(c, texture);
    UndoIdx = c;
    return true;
}

bool UndoRing::redo(Bitmap& texture) {
    if (UndoIdx == UndoTop) {
        return false;
    }
    const int c = (UndoIdx + 1) % UndoCnt;
    restore(c, texture);
    UndoIdx = c;
    return true;
}

// Restoring first keeps UndoIdx on the entry the texture shows if the restore fails.
void UndoRing::restore(int k, Bitmap& texture) const {
    texture.copyFrom(UndoBmp[static_cast<std::size_t>(k)]);
}

} // namespace editor
