#pragma once

#include "Bitmap.h"
#include "FillHost.h"
#include "PaintCounter.h"
#include "RandomSource.h"

#include <cstdint>
#include <vector>

namespace editor {

// One run of the random fill: each pass takes a slot picture at random, orients it at random
// into the piece as the settings allow, and places it centred on a random point (on a free
// one for the free kind, at the scan cursor for the remaining kind). The draws of a pass, in
// this order: the slot, the orientation code (below(2) with mirror, below(8) with rotate, none
// otherwise), then x and y unless the remaining kind walks the cursor. A run started inside
// another (from afterPass) keeps its own counters.
class RandomFill {
public:
    // `slots` are the pictures taking part, in slot order, fixed for the run; empty ones take
    // no part. `steps` placements end the run; 0 or less is no limit.
    RandomFill(Bitmap& texture, Bitmap& piece, RandomSource& random, FillHost& host,
               std::vector<const Bitmap*> slots, int steps);

    // Makes passes while the host is running and a slot takes part. `paints` is the counter
    // shared with every other placement, so a placement made by the host between two passes
    // counts along; the host is asked for the snapshots it makes due, and for one at the end.
    void run(PaintCounter& paints);

    // For a run nobody watches: ends it once the work done since the free area (the points in
    // the base colour) last shrank shows that it never will, e.g. pieces whose base-colour
    // pixels keep making free area under the blend mode. Judged by placements and painted
    // pixels, not by passes, so a hopeless fill ends soon at any size. Call before run().
    void stopWhenStalled();
    // Whether the run ended because it made no progress.
    bool stalled() const { return stalled_; }

private:
    void pass(PaintCounter& paints);
    void place(int x, int y, const FillSettings& settings, PaintCounter& paints);
    void advanceScan(Color base);
    bool isFree(int x, int y, Color base) const;
    std::int64_t freeIn(const PaintPart& part, Color base) const;
    void judgeProgress();
    int orientationCode(OrientationMode mode);

    Bitmap& texture_;
    Bitmap& piece_;
    RandomSource& random_;
    FillHost& host_;
    std::vector<const Bitmap*> slots_;
    int steps_;
    int misses_ = 0;
    int scanX_ = 0;
    int scanY_ = 0;

    // Progress watch, on after stopWhenStalled().
    bool watching_ = false;
    bool stalled_ = false;
    std::int64_t freeLeft_ = 0;
    std::int64_t fewestFree_ = 0;
    std::int64_t placementsSinceFewest_ = 0;
    std::int64_t pixelsSinceFewest_ = 0;
};

} // namespace editor
