/*
 * Keeps placed stamps as nodes whose parent links lead back to the start, with tip_ as the current
 * one. Taking back only moves the tip, and a later append branches from there, so old nodes stay.
 * Slot file names are stored per load, and nodes refer to them by index. The log walks from the
 * tip to the root and then reverses.
 */
#include "StampJournal.h"

#include <algorithm>

namespace editor {

// Each load appends a name, even a repeated one, and the slot then points at its newest name.
void StampJournal::slotLoaded(int k, std::string fileName) {
    names_.push_back(std::move(fileName));
    slotNames_[std::size_t(k)] = static_cast<int>(names_.size() - 1);
}

void StampJournal::append(const Stamp& stamp, BlendMode blend, const Placement& placement,
                          int pieceWidth, int pieceHeight) {
    // Only a seamless placement has more than one part; the main part is short on each axis
    // whose remainder went to the opposite edge.
    const bool wrapped = placement.count > 1;
    const StampRecord::Wrap wrap{wrapped && placement.parts[0].w < pieceWidth,
                                 wrapped && placement.parts[0].h < pieceHeight};
    // A stamp without a slot refers to name index 0.
    const int name = stamp.slot >= 0 ? slotNames_[std::size_t(stamp.slot)] : 0;
    nodes_.push_back({stamp, blend, wrap, name, tip_});
    tip_ = static_cast<int>(nodes_.size() - 1);
}

void StampJournal::takeBack() {
    // At the root (tip_ of -1) there is nothing left to take back.
    if (tip_ >= 0) {
        tip_ = nodes_[std::size_t(tip_)].parent;
    }
}

void StampJournal::restart(Color base) {
    tip_ = -1;
    base_ = base;
}

// Entry numbers outside the table are ignored.
void StampJournal::recorded(int entry) {
    if (entry >= 0 && std::size_t(entry) < entries_.size()) {
        entries_[std::size_t(entry)] = position();
    }
}

void StampJournal::returnedTo(int entry) {
    if (entry >= 0 && std::size_t(entry) < entries_.size()) {
        moveTo(entries_[std::size_t(entry)]);
    }
}

int StampJournal::size() const {
    int count = 0;
    // Counts only the path from the tip to the root, not every node ever appended.
    for (int k = tip_; k >= 0; k = nodes_[std::size_t(k)].parent) {
        ++count;
    }
    return count;
}

StampLog StampJournal::log(int width, int height) const {
    StampLog log;
    log.width = width;
    log.height = height;
    log.base = base_;
    for (int k = tip_; k >= 0; k = nodes_[std::size_t(k)].parent) {
        const Node& node = nodes_[std::size_t(k)];
        StampRecord record = toRecord(node.stamp, node.blend);
        record.wrap = node.wrap;
        record.slotFile = names_[std::size_t(node.name)];
        log.stamps.push_back(std::move(record));
    }
    std::reverse(log.stamps.begin(), log.stamps.end());
    return log;
}

} // namespace editor
