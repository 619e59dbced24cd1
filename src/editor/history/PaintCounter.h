#pragma once

namespace editor {

// How often painting records a snapshot: after every tenth paint, or only once when the fill
// that is painting ends.
enum class SnapshotCadence { EveryTenthPaint, AtEnd };

// Counts the paints of placements between two snapshots. Every placement counts along, by hand
// or by a fill, so a placement made between two passes of a fill shares the fill's count.
class PaintCounter {
public:
    SnapshotCadence cadence() const { return cadence_; }
    // Paints since the last snapshot it asked for, 0..9; 0 while snapshots wait for the end.
    int paints() const { return paints_; }

    // Starts counting afresh under `cadence`.
    void restart(SnapshotCadence cadence);
    // Counts one paint; true when it completes a tenth and a snapshot is due.
    bool countPaint();
    // Whether one of the next `count` paints will complete a tenth.
    bool dueWithin(int count) const;
    // Whether the end of a fill owes a snapshot: paints left uncounted, or none taken so far.
    bool owesSnapshotAtEnd() const;

private:
    SnapshotCadence cadence_ = SnapshotCadence::EveryTenthPaint;
    int paints_ = 0;
};

} // namespace editor
