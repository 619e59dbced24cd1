/*
 * Converts between the stamps a fill draws and the records a stamp log keeps, and rebuilds a
 * stamp's piece from its slot picture. The piece is oriented and cut out, then resampled if it
 * turns or scales, then colour-shifted. Records hold scale as a percent chosen so that dividing it
 * by 100 gives the drawn scale back exactly.
 */
#include "Stamp.h"

#include "editor/paint/Orientation.h"

#include <cmath>
#include <limits>

namespace editor {

namespace {

// A turn of 0 degrees at scale 1 changes nothing, so buildPiece skips resampling for it.
bool turns(const Turn& turn) {
    return turn.degrees != 0 || turn.scale != 1;
}

bool shifts(const ColorShift& shift) {
    return shift.hue != 0 || shift.saturation != 0 || shift.value != 0;
}

// The percent that gives back exactly `scale` when divided by 100, so a replayed stamp is
// resampled with the very scale the fill drew.
double percentOf(double scale) {
    const double percent = scale * 100;
    double below = percent;
    double above = percent;
    // Steps up to eight representable doubles each way from scale times 100, checking the higher
    // one first. It takes the first whose division by 100 equals scale exactly, or else keeps the
    // plain product.
    for (int k = 0; k < 8; ++k) {
        if (above / 100 == scale) {
            return above;
        }
        if (below / 100 == scale) {
            return below;
        }
        above = std::nextafter(above, std::numeric_limits<double>::infinity());
        below = std::nextafter(below, -std::numeric_limits<double>::infinity());
    }
    return percent;
}

} // namespace

void buildPiece(Bitmap& piece, const Bitmap& slotPicture, const Stamp& stamp, PieceAlpha alpha) {
    if (!turns(stamp.turn)) {
        orientPiece(piece, slotPicture, stamp.orientation);
        cutOut(piece, stamp.cutOut);
    } else {
        // Oriented apart first, so a refused size leaves the piece as it was; with nothing to
        // orient or cut out the slot's picture is resampled as it is.
        Bitmap oriented;
        const Bitmap* source = &slotPicture;
        if (stamp.orientation != 0 || stamp.cutOut.on) {
            orientPiece(oriented, slotPicture, stamp.orientation);
            cutOut(oriented, stamp.cutOut);
            source = &oriented;
        }
        resamplePiece(piece, *source, stamp.turn, alpha);
    }
    shiftColors(piece, stamp.shift);
}

PieceAlpha paintedAlpha(const Stamp& stamp, BlendMode blend) {
    // Premultiplied only when all three hold: the stamp turns or scales, it has no colour shift,
    // and it blends by Copy.
    return turns(stamp.turn) && !shifts(stamp.shift) && blend == BlendMode::Copy
               ? PieceAlpha::Premultiplied
               : PieceAlpha::Straight;
}

bool costlyToBuild(const Stamp& stamp) {
    return turns(stamp.turn) || stamp.cutOut.on || shifts(stamp.shift);
}

StampRecord toRecord(const Stamp& stamp, BlendMode blend) {
    StampRecord record;
    record.slot = stamp.slot;
    record.orientation = stamp.orientation;
    record.angle = stamp.turn.degrees;
    record.scale = percentOf(stamp.turn.scale);
    record.shift = {stamp.shift.value, stamp.shift.hue, stamp.shift.saturation};
    record.x = stamp.x;
    record.y = stamp.y;
    record.blend = blend;
    // When the cut-out is off, the record's cut-out stays empty, and fromRecord then leaves the
    // stamp's cut-out as a new Stamp has it.
    if (stamp.cutOut.on) {
        record.cutOut =
            StampRecord::CutOut{stamp.cutOut.key, stamp.cutOut.tolerance, stamp.cutOut.softEdge};
    }
    return record;
}

// The record's blend is not read here.
Stamp fromRecord(const StampRecord& record) {
    Stamp stamp;
    stamp.slot = record.slot;
    stamp.orientation = record.orientation;
    // Dividing by 100 undoes percentOf exactly.
    stamp.turn = {record.angle, record.scale / 100};
    stamp.shift.value = record.shift.value;
    stamp.shift.hue = record.shift.hue;
    stamp.shift.saturation = record.shift.saturation;
    stamp.x = record.x;
    stamp.y = record.y;
    if (record.cutOut) {
        stamp.cutOut = {true, record.cutOut->key, record.cutOut->tolerance,
                        record.cutOut->softEdge};
    }
    return stamp;
}

} // namespace editor
