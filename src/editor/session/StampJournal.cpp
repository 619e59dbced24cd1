#include "StampJournal.h"

#include "editor/raster/Geometry.h"

#include <algorithm>

namespace editor {

void StampJournal::slotLoaded(int k, std::string fileName) {
    names_.push_back(std::move(fileName));
    slotNames_[std::size_t(k)] = static_cast<int>(names_.size() - 1);
}

namespace {

// Only a seamless placement has more than one part; the main part is short on each axis whose
// remainder went to the opposite edge.
StampRecord::Wrap wrapOf(const Placement& placement, int pieceWidth, int pieceHeight) {
    const bool wrapped = placement.count > 1;
    return {wrapped && placement.parts[0].w < pieceWidth,
            wrapped && placement.parts[0].h < pieceHeight};
}

} // namespace

void StampJournal::append(const Stamp& stamp, BlendMode blend, const Placement& placement,
                          int pieceWidth, int pieceHeight) {
    const StampRecord::Wrap wrap = wrapOf(placement, pieceWidth, pieceHeight);
    const int name = stamp.slot >= 0 ? slotNames_[std::size_t(stamp.slot)] : 0;
    if (count_ >= limit_) {
        ++count_;
        return;
    }
    if (nodes_.size() >= sweepAt_) {
        dropUnreachable();
    }
    nodes_.push_back({stamp, blend, wrap, pieceWidth, pieceHeight, name, tip_});
    tip_ = static_cast<int>(nodes_.size() - 1);
    ++count_;
}

void StampJournal::takeBack() {
    if (count_ > limit_) {
        --count_;
    } else if (tip_ >= 0) {
        tip_ = nodes_[std::size_t(tip_)].parent;
        --count_;
    }
}

void StampJournal::restart(Rgb base) {
    tip_ = -1;
    base_ = base;
    count_ = 0;
}

// A stamp that lay inside may cross an edge once moved: it then paints there wrapped, as the
// rolled pixels lie.
void StampJournal::roll(Point shift, Size texture) {
    std::vector<int> path;
    for (int k = tip_; k >= 0; k = nodes_[std::size_t(k)].parent) {
        path.push_back(k);
    }
    nodes_.reserve(nodes_.size() + path.size()); // nothing below throws
    int parent = -1;
    for (auto k = path.rbegin(); k != path.rend(); ++k) {
        Node node = nodes_[std::size_t(*k)];
        node.stamp.x = floorMod(node.stamp.x + shift.x, texture.width);
        node.stamp.y = floorMod(node.stamp.y + shift.y, texture.height);
        node.wrap = wrapOf(placePiece({node.stamp.x, node.stamp.y},
                                      {node.pieceWidth, node.pieceHeight}, texture, true),
                           node.pieceWidth, node.pieceHeight);
        node.parent = parent;
        nodes_.push_back(node);
        parent = static_cast<int>(nodes_.size() - 1);
    }
    tip_ = parent;
}

// Keeps the stamps on the path of the current log and of every history entry, renumbered in
// their order; the next sweep waits until as many new ones have come. Builds aside, so a
// failure changes nothing.
void StampJournal::dropUnreachable() {
    std::vector<int> renumbered(nodes_.size(), -1);
    const auto mark = [&](int k) {
        for (; k >= 0 && renumbered[std::size_t(k)] < 0; k = nodes_[std::size_t(k)].parent) {
            renumbered[std::size_t(k)] = 0;
        }
    };
    mark(tip_);
    for (const Position& entry : entries_) {
        mark(entry.tip);
    }
    std::vector<Node> kept;
    for (std::size_t k = 0; k < nodes_.size(); ++k) {
        if (renumbered[k] == 0) {
            renumbered[k] = static_cast<int>(kept.size());
            kept.push_back(nodes_[k]);
        }
    }
    kept.reserve(std::max(kFirstSweep, 2 * kept.size()));
    const auto moved = [&](int k) { return k < 0 ? k : renumbered[std::size_t(k)]; };
    for (Node& node : kept) {
        node.parent = moved(node.parent); // parents come first, so they are numbered already
    }
    for (Position& entry : entries_) {
        entry.tip = moved(entry.tip);
    }
    tip_ = moved(tip_);
    nodes_ = std::move(kept);
    sweepAt_ = std::max(kFirstSweep, 2 * nodes_.size());
}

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
    for (int k = tip_; k >= 0; k = nodes_[std::size_t(k)].parent) {
        ++count;
    }
    return count;
}

StampLog StampJournal::log(Size texture) const {
    StampLog log;
    log.width = texture.width;
    log.height = texture.height;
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
