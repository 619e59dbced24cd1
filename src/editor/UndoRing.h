#pragma once

#include "Bitmap.h"

#include <vector>

namespace editor {

// The ring of texture snapshots. Undo walks back through every used entry until it would
// reach the newest again, so entries cut off by a push after undos come back into view.
class UndoRing {
public:
    explicit UndoRing(int capacity = 100);

    void push(const Bitmap& texture);
    // Each returns false and changes nothing when the step is refused.
    bool undo(Bitmap& texture);
    bool redo(Bitmap& texture);

    int index() const { return UndoIdx; }
    int top() const { return UndoTop; }
    int count() const { return UndoCnt; }
    int capacity() const { return UndoMax; }
    const Bitmap& entry(int k) const { return UndoBmp[static_cast<std::size_t>(k)]; }

private:
    void restore(int k, Bitmap& texture) const;

    int UndoMax;
    std::vector<Bitmap> UndoBmp;
    int UndoIdx = -1;
    int UndoTop = -1;
    int UndoCnt = 0;
};

} // namespace editor
