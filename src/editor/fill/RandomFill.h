#pragma once

#include "Coverage.h"
#include "FillDriver.h"
#include "PoissonDisc.h"
#include "RandomSource.h"
#include "editor/history/PaintCounter.h"
#include "editor/paint/BandPainter.h"
#include "editor/paint/PiecePipeline.h"
#include "editor/raster/Bitmap.h"
#include "editor/stamps/Stamp.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace editor {

// One run of the random fill: each pass draws a stamp (a slot picture by the slots' weights,
// an orientation as the settings allow, then the variations that are on), builds it into the
// piece and places it centred on a random point (on a free one for the free kind, at the scan
// cursor for the remaining kind, on the next evenly spaced centre while spacing is on). The
// draw order is drawVariation's (Variation.h). A run started inside another (from afterPass)
// keeps its own counters.
//
// With more than one thread the draws of the coming passes are taken ahead, in pass order, and
// workers make their pieces while this thread paints strictly in pass order, so the texture,
// the piece, the random source and the host see exactly what one thread gives. Draws taken
// ahead under settings, a texture size or slot pictures that have changed since, or before
// someone else drew from the source between passes, are taken back and drawn again. A pass
// whose point was taken when drawn gets no piece made unless the point is free again when it
// comes to be placed. When nobody looks between passes, placements anywhere are kept back and
// painted by other threads, a band of rows each (BandPainter), before anything reads the texture.
class RandomFill {
public:
    // `slots` are the pictures by slot number, fixed for the run; null or empty ones take no
    // part. `steps` placements end the run; 0 or less is no limit. `threads` counts this one.
    RandomFill(Bitmap& texture, Bitmap& piece, RandomSource& random, FillDriver& host,
               const std::vector<const Bitmap*>& slots, int steps, int threads = 1);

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
        Size area;
        int distance;
        bool wrap;
    };

    // What the draws of a pass and its piece depend on besides the source.
    struct DrawKey {
        bool remaining;
        OrientationMode orientation;
        VariationSettings variation;
        std::array<int, kSlotCount> weights;
        int spacing;
        bool seamless;
        CutOut cutOut;
        BlendMode blend; // the pieces' form follows it
        int width;
        int height;
        std::uint64_t slotPictures;
        bool operator==(const DrawKey& other) const;
    };
    // A pass drawn ahead: its stamp and the source after its draws. A pass that ends the run
    // has no slot to take (no stamp) or no spaced centre left (a stamp without a place).
    struct Drawn {
        DrawKey key;
        std::optional<Stamp> stamp;
        bool ends = false;
        int entry = 0; // of slots_
        PieceAlpha alpha = PieceAlpha::Straight;
        RandomSource after;
        std::optional<RandomSource> beforeSpacing; // when its centre came from the spacing
    };

    void pass(PaintCounter& paints);
    Drawn nextDrawn(const PassSettings& settings);
    void drawAhead(const PassSettings& settings, const DrawKey& key);
    DrawKey keyOf(const PassSettings& settings);
    void discardAhead();
    void takePiece(const Drawn& drawn, Bitmap& piece);
    bool keepsPaints(const PassSettings& settings) const;
    void paintWaiting();
    void followSpacing(const Drawn& drawn, const PassSettings& settings);
    void handOver();
    void finish();
    void takeSlotPictures();
    void drawStamp(const PassSettings& settings, Drawn& drawn);
    std::optional<int> pickSlot(const PassSettings& settings);
    bool drawPosition(Stamp& stamp, const PassSettings& settings);
    std::optional<Point> nextSpaced(const PassSettings& settings);
    static void spaceFor(std::optional<Spacing>& spacing, Size area, const PassSettings& settings);
    bool coverageReached(const PassSettings& settings);
    bool counting(const PassSettings& settings) const;
    void place(const Stamp& stamp, const PassSettings& settings, PaintCounter& paints,
               Bitmap& piece, PieceAlpha alpha);
    void placeKept(Drawn drawn, const PassSettings& settings, PaintCounter& paints);
    void paintParts(const Placement& placement, const PassSettings& settings, PaintCounter& paints,
                    const Bitmap& piece, PieceAlpha alpha);
    void judgeProgress();
    void advanceScan(const PassSettings& settings);
    bool isFree(int x, int y, const PassSettings& settings) const;
    int orientationCode(OrientationMode mode);

    Bitmap& texture_;
    Bitmap& piece_;
    RandomSource& random_;
    FillDriver& host_;
    std::vector<Taking> slots_;
    std::vector<int> weights_; // of slots_, read afresh at every pass
    int steps_;
    int misses_ = 0;
    int scanX_ = 0;
    int scanY_ = 0;
    std::optional<Spacing> spacing_;

    // The pipeline: passes drawn ahead, one order each; random_ stands after the last of them,
    // consumed_ and consumedSpacing_ after the last pass taken.
    int threads_;
    PiecePipeline pipeline_;
    std::deque<Drawn> ahead_;
    RandomSource consumed_;
    std::optional<Spacing> consumedSpacing_;
    // What workers make pieces from: copies of the slot pictures while there are workers, so a
    // slot loaded between passes changes nothing under them.
    std::vector<Bitmap> pictureCopies_;
    std::vector<const Bitmap*> pictures_; // by entry of slots_
    std::uint64_t picturesVersion_ = 0;
    // The last pass whose piece piece_ does not hold yet (a miss made none, or it was painted
    // premultiplied from premultiplied_, a form nobody else should see).
    std::optional<Drawn> pieceOwed_;
    Bitmap premultiplied_;
    // The placements kept back while nobody looks (made at the first); piece_ holds a stale
    // picture meanwhile.
    bool unwatched_ = false;
    std::optional<BandPainter> painter_;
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
