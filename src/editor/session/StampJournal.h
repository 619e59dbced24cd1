#pragma once

#include "editor/fill/FillSettings.h"
#include "editor/paint/Blend.h"
#include "editor/paint/Placement.h"
#include "editor/raster/Color.h"
#include "editor/stamps/Stamp.h"
#include "editor/stamps/StampLog.h"

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace editor {

// The stamp log of a texture model, kept beside its undo history. Every placement appends a
// plain value; each history entry remembers how far the log reached when it was recorded, so
// undo and redo move the log with the texture. The entries form a tree, because a ring entry
// cut off by a placement after undos can come back into view; an entry's log is the path from
// its newest stamp to the root. Entries no log can reach any more are dropped from time to
// time, and a limit bounds the length of one log, so a fill left running cannot eat the memory.
class StampJournal {
public:
    static constexpr int kSlotCount = editor::kSlotCount;
    static constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();

    // Stamps beyond `limit` in one log are counted but not kept: that log is then incomplete.
    void setLimit(std::int64_t limit) { limit_ = limit; }
    std::int64_t limit() const { return limit_; }

    // The file name slot k holds from now on, UTF-8; the log names it with each stamp.
    void slotLoaded(int k, std::string fileName);
    // The stamp about to be painted by `placement` of a piece `pieceWidth` × `pieceHeight`.
    void append(const Stamp& stamp, BlendMode blend, const Placement& placement, int pieceWidth,
                int pieceHeight);
    // Drops the newest stamp again: its placement was taken back.
    void takeBack();
    // A texture replaced whole (cleared, loaded, resized) starts an empty log on `base`.
    void restart(Rgb base);
    // The texture of `width` × `height` rolled by (dx, dy) around its edges: every stamp of the
    // log moves with it. The moved log is a new branch, so history entries keep their own.
    void roll(Point shift, Size texture);

    // The log as it stands, before a step that may fail, and back to it after.
    struct Position {
        int tip = -1;
        Rgb base = white;
        std::int64_t count = 0; // stamps since the restart, kept or not
    };
    Position position() const { return {tip_, base_, count_}; }
    void moveTo(Position position) {
        tip_ = position.tip, base_ = position.base, count_ = position.count;
    }

    // The history recorded entry `entry` / returned to it by undo or redo. Recording takes no
    // memory, so it cannot fail after the history has taken its snapshot.
    void recorded(int entry);
    void returnedTo(int entry);
    // A new history of `capacity` entries, none of them known yet.
    void forgetEntries(int capacity) { entries_.assign(std::size_t(capacity), Position{}); }

    // The log up to the newest stamp, for a texture of `width` × `height`.
    StampLog log(Size texture) const;
    // Stamps in the log as it stands.
    int size() const;
    // Whether every stamp of the log as it stands was kept (none passed the limit).
    bool complete() const { return count_ <= limit_; }

private:
    void dropUnreachable();

    struct Node {
        Stamp stamp;
        BlendMode blend;
        StampRecord::Wrap wrap;
        int pieceWidth;
        int pieceHeight;
        int name;   // into names_
        int parent; // -1: the first stamp of its log
    };

    std::vector<Node> nodes_;
    std::vector<std::string> names_{std::string()};
    std::array<int, kSlotCount> slotNames_{};
    std::vector<Position> entries_;
    int tip_ = -1;
    Rgb base_ = white;
    std::int64_t count_ = 0;
    std::int64_t limit_ = kNoLimit;
    std::size_t sweepAt_ = kFirstSweep;
    static constexpr std::size_t kFirstSweep = 4096;
};

} // namespace editor
