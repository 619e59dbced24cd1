/*
 * Turns a drawn stamp into pixels, and into a log record. The slot picture is oriented and cut
 * out, then turned or scaled if asked, then colour-shifted. The record copies the same fields.
 */
#include "Stamp.h"

#include "Orientation.h"

namespace editor {

namespace {

bool turns(const Turn& turn) {
    return turn.degrees != 0 || turn.scale != 1;
}

bool shifts(const ColorShift& shift) {
    return shift.hue != 0 || shift.saturation != 0 || shift.value != 0;
}

} // namespace

void buildPiece(Bitmap& piece, const Bitmap& slotPicture, const Stamp& stamp) {
    // Without a turn, orientation and cut-out write straight into the piece, with no extra bitmap.
    if (!turns(stamp.turn)) {
        orientPiece(piece, slotPicture, stamp.orientation);
        cutOut(piece, stamp.cutOut);
    } else {
        // Oriented apart first, so a refused size leaves the piece as it was.
        Bitmap oriented;
        orientPiece(oriented, slotPicture, stamp.orientation);
        cutOut(oriented, stamp.cutOut);
        resamplePiece(oriented, oriented, stamp.turn);
        piece = std::move(oriented);
    }
    if (shifts(stamp.shift)) {
        shiftColors(piece, stamp.shift);
    }
}

StampRecord toRecord(const Stamp& stamp, BlendMode blend) {
    StampRecord record;
    record.slot = stamp.slot;
    record.orientation = stamp.orientation;
    record.angle = stamp.turn.degrees;
    // The scale is kept in percent, so 1.5 is recorded as 150.
    record.scale = stamp.turn.scale * 100;
    record.shift = {stamp.shift.value, stamp.shift.hue, stamp.shift.saturation};
    record.x = stamp.x;
    record.y = stamp.y;
    record.blend = blend;
    // Cut-out settings are recorded only while cut-out is on; otherwise the record keeps its
    // default.
    if (stamp.cutOut.on) {
        record.cutOut =
            StampRecord::CutOut{stamp.cutOut.key, stamp.cutOut.tolerance, stamp.cutOut.softEdge};
    }
    return record;
}

} // namespace editor
