/*
 * Replays one logged stamp onto a texture or a derived map. The stamp is rebuilt from its record,
 * and its piece is converted to the map's kind. Each part of its placement is then painted with
 * the blend that kind calls for. emptyAreaOf gives each kind's starting colour.
 */
#include "StampReplay.h"

#include "NormalTurn.h"
#include "Placement.h"
#include "Stamp.h"

namespace editor {

namespace {

void toHeight(Bitmap& piece) {
    Bitmap::Pixel* p = piece.data();
    for (std::size_t k = 0, n = std::size_t(piece.width()) * std::size_t(piece.height()); k < n;
         ++k) {
        p[k] = heightOf(p[k]);
    }
}

void paintOver(Bitmap& piece, Color color) {
    // Only the colour's RGB is taken, and each pixel keeps its own alpha, so the mask keeps the
    // piece's shape.
    const Bitmap::Pixel rgb = Bitmap::toPixel(color) & 0xFFFFFFu;
    Bitmap::Pixel* p = piece.data();
    for (std::size_t k = 0, n = std::size_t(piece.width()) * std::size_t(piece.height()); k < n;
         ++k) {
        p[k] = (p[k] & 0xFF000000u) | rgb;
    }
}

// The piece made into the map's kind, and the blend that lays it down.
BlendMode preparePiece(Bitmap& piece, const StampRecord& record, const ReplayMap& map,
                       std::int64_t index) {
    switch (map.kind) {
    case MapKind::Color:
        break;
    case MapKind::Height:
        toHeight(piece);
        // On grey, "Hell" keeps the strictly higher ground.
        return map.heightRule == HeightRule::LaterWins ? BlendMode::Copy : BlendMode::Lighter;
    case MapKind::Normal:
        turnNormals(piece, NormalTurn(record.orientation, record.angle));
        return BlendMode::Copy;
    case MapKind::Mask:
        paintOver(piece, maskColor(map.mask, record.slot, map.slotCount, index));
        return BlendMode::Copy;
    }
    // Colour maps leave the switch here and use the blend the stamp was recorded with.
    return record.blend;
}

} // namespace

Color emptyAreaOf(MapKind kind, Color logBase) {
    switch (kind) {
    case MapKind::Color:
        break;
    case MapKind::Height:
        return black;
    case MapKind::Normal:
        return flatNormal;
    case MapKind::Mask:
        return black;
    }
    // Only a colour map starts from the log's base colour.
    return logBase;
}

void replayStamp(Bitmap& texture, Bitmap& piece, const Bitmap& slotPicture,
                 const StampRecord& record, const ReplayMap& map, std::int64_t index) {
    Stamp stamp = fromRecord(record);
    if (map.kind != MapKind::Color) {
        // Colour shifts apply only to colour maps; height, normal and mask maps drop them.
        stamp.shift = {};
    }
    buildPiece(piece, slotPicture, stamp);
    const BlendMode blend = preparePiece(piece, record, map, index);
    const Placement placement =
        placePiece(stamp.x, stamp.y, piece.width(), piece.height(), texture.width(),
                   texture.height(), record.wrap.x || record.wrap.y);
    for (int k = 0; k < placement.count; ++k) {
        paintPart(texture, piece, placement.parts[k], blend);
    }
}

} // namespace editor
