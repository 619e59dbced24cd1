#pragma once

#include "Bitmap.h"
#include "Coverage.h"
#include "FillHost.h"
#include "PaintCounter.h"
#include "PoissonDisc.h"
#include "RandomSource.h"
#include "Stamp.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace editor {

// One run of the random fill: each pass draws a stamp (a slot picture by the slots' weights,
// an orientation as the settings allow, then the variations that are on), builds it into the
// piece and places it centred on a random point (on a free one for the free kind, at the scan
// cursor for the remaining kind, on the next evenly spaced centre while spacing is on). The
// draw order is drawVariation's (Variation.h). A run started inside another (from afterPass)
// keeps its own counters.
class RandomFill {
public:
    // `slots` are the pictures by slot number, fixed for the run; null or empty ones take no
    // part. `steps` placements end the run; 0 or less is no limit.
    RandomFill(Bitmap& texture, Bitmap& piece, RandomSource& random, FillHost& host,
               const std::vector<const Bitmap*>& slots, int steps);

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
    struct PassSettings {
        FillSettings fill;
        StampSettings stamp;
    };
    struct Taking {
        const Bitmap* picture;
        int number;
    };
    // The spaced centres of this run and what they were made for.
    struct Spacing {
        PoissonDisc disc;
        int width;
        int height;
        int distance;
        bool wrap;
    };

    void pass(PaintCounter& paints);
    std::optional<Stamp> drawStamp(const PassSettings& settings);
    std::optional<int> pickSlot(const PassSettings& settings);
    bool drawPosition(Stamp& stamp, const PassSettings& settings);
    std::optional<Point> nextSpaced(const PassSettings& settings);
    bool coverageReached(const PassSettings& settings);
    bool counting(const PassSettings& settings) const;
    void place(const Stamp& stamp, const PassSettings& settings, PaintCounter& paints);
    void paintParts(const Placement& placement, const PassSettings& settings, PaintCounter& paints);
    void judgeProgress();
    void advanceScan(const PassSettings& settings);
    bool isFree(int x, int y, const PassSettings& settings) const;
    int orientationCode(OrientationMode mode);

    Bitmap& texture_;
    Bitmap& piece_;
    RandomSource& random_;
    FillHost& host_;
    std::vector<Taking> slots_;
    std::vector<int> weights_; // of slots_, read afresh at every pass
    int steps_;
    int misses_ = 0;
    int scanX_ = 0;
    int scanY_ = 0;
    std::optional<Spacing> spacing_;
    // The free area, followed while a coverage target or the progress watch needs it.
    Coverage coverage_;

    // Progress watch, on after stopWhenStalled().
    bool watching_ = false;
    bool stalled_ = false;
    std::int64_t fewestFree_ = 0;
    std::int64_t placementsSinceFewest_ = 0;
    std::int64_t pixelsSinceFewest_ = 0;
};

} // namespace editor
