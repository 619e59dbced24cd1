/*
 * Counts paints modulo ten under a cadence, telling callers whether a snapshot is due now, soon or
 * at a fill's end.
 */
#include "PaintCounter.h"

namespace editor {

namespace {
constexpr int kPaintsPerSnapshot = 10;
}

void PaintCounter::restart(SnapshotCadence cadence) {
    cadence_ = cadence;
    paints_ = 0;
}

bool PaintCounter::countPaint() {
    if (cadence_ == SnapshotCadence::AtEnd) {
        return false;
    }
    // The tenth paint wraps paints_ from 9 to 0.
    paints_ = (paints_ + 1) % kPaintsPerSnapshot;
    return paints_ == 0;
}

bool PaintCounter::dueWithin(int count) const {
    return cadence_ == SnapshotCadence::EveryTenthPaint && paints_ + count >= kPaintsPerSnapshot;
}

bool PaintCounter::owesSnapshotAtEnd() const {
    return cadence_ == SnapshotCadence::AtEnd || paints_ > 0;
}

} // namespace editor
