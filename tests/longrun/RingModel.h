#pragma once

#include "editor/raster/Bitmap.h"

#include <vector>

// A second, deliberately plain account of the undo ring: the index walk written out from its
// rules, and a copy of the texture for every push. The long run holds the window's ring
// against it after every step.
class RingModel {
public:
    explicit RingModel(int capacity = 100);

    // Records a snapshot in the entry after the current one.
    void push(const editor::Bitmap& snapshot);
    // One step back or forward; false when the walk refuses it.
    bool undo();
    bool redo();
    // The entry the next push goes to.
    int nextIndex() const;

    int index() const { return index_; }
    int top() const { return top_; }
    int count() const { return count_; }
    int capacity() const { return capacity_; }
    const editor::Bitmap& entry(int k) const;
    const editor::Bitmap& current() const { return entry(index_); }

private:
    int capacity_;
    std::vector<editor::Bitmap> entries_;
    int index_ = -1;
    int top_ = -1;
    int count_ = 0;
};
