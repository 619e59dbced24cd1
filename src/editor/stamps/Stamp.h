#pragma once

#include "StampRecord.h"
#include "editor/paint/ColorShift.h"
#include "editor/paint/CutOut.h"
#include "editor/paint/Resample.h"
#include "editor/raster/Bitmap.h"

namespace editor {

// One stamp: which picture, how it is turned, sized and coloured, and where its centre lands.
// The fill draws it; a drop by hand is one whose piece is taken as shown (no slot, nothing
// varied). Either way buildPiece makes the piece and the placement paints it.
struct Stamp {
    static constexpr int kPieceAsShown = -1;

    int slot = kPieceAsShown; // slot number, from 0
    int orientation = 0;      // code 0..7 (orientPiece)
    CutOut cutOut;            // taken from the oriented picture, before any resampling
    Turn turn;                // any angle and scale, after the orientation
    ColorShift shift;
    int x = 0;
    int y = 0;
};

// The piece of `stamp` made from its slot's picture: oriented, cut out, then turned and
// scaled, then shifted in colour. Only what varies costs work. Throws ResultTooLarge when the
// turned or scaled piece would pass the editor's picture limit, leaving piece as it was.
// `alpha` is paintedAlpha()'s form for the stamp.
void buildPiece(Bitmap& piece, const Bitmap& slotPicture, const Stamp& stamp,
                PieceAlpha alpha = PieceAlpha::Straight);
// The form a colour piece is painted in under `blend`: premultiplied where the resampler is its
// last step and Kopie paints it, straight elsewhere.
PieceAlpha paintedAlpha(const Stamp& stamp, BlendMode blend);
// Whether making the piece does more than copy or mirror the picture: worth another thread.
bool costlyToBuild(const Stamp& stamp);

// The stamp as the stamp log keeps it, painted under `blend`.
StampRecord toRecord(const Stamp& stamp, BlendMode blend);
// The stamp a record keeps, as the fill drew it (the record's blend and wrap are the
// placement's, not the stamp's).
Stamp fromRecord(const StampRecord& record);

} // namespace editor
