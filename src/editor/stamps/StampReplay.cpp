/*
 * Replays logged stamps onto the colour map or onto a matching height, normal or mask map. For
 * each record, makePiece builds the piece through the fill's own buildPiece and then preparePiece
 * converts it to the map's kind. paintStamp places the piece under the map's blend and alpha form.
 * replayStamps lets workers build pieces ahead, but paints strictly in log order.
 */
#include "StampReplay.h"

#include "Stamp.h"
#include "editor/paint/NormalTurn.h"
#include "editor/paint/PiecePipeline.h"
#include "editor/paint/Placement.h"

#include <algorithm>

namespace editor {

namespace {

// Replaces each pixel by its heightOf value, in place; the pixel count is multiplied in size_t so
// a large width times height cannot overflow int.
void toHeight(Bitmap& piece) {
    Bitmap::Pixel* p = piece.data();
    for (std::size_t k = 0, n = std::size_t(piece.width()) * std::size_t(piece.height()); k < n;
         ++k) {
        p[k] = heightOf(p[k]);
    }
}

void paintOver(Bitmap& piece, Rgb color) {
    // Only the colour's low 24 bits are used, and each pixel keeps its own top byte, so the piece
    // keeps its shape while taking the mask colour; e.g. 0x80123456 under colour 0xAABBCC becomes
    // 0x80AABBCC.
    const Bitmap::Pixel rgb = Bitmap::toPixel(color) & 0xFFFFFFu;
    Bitmap::Pixel* p = piece.data();
    for (std::size_t k = 0, n = std::size_t(piece.width()) * std::size_t(piece.height()); k < n;
         ++k) {
        p[k] = (p[k] & 0xFF000000u) | rgb;
    }
}

// The piece made into the map's kind.
void preparePiece(Bitmap& piece, const StampRecord& record, const ReplayMap& map,
                  std::int64_t index) {
    switch (map.kind) {
    case MapKind::Color:
        break;
    case MapKind::Height:
        toHeight(piece);
        break;
    case MapKind::Normal:
        // Normal pixels are directions, so once buildPiece has turned the picture, the vectors are
        // turned by the same orientation and angle to match.
        turnNormals(piece, NormalTurn(record.orientation, record.angle));
        break;
    case MapKind::Mask:
        paintOver(piece, maskColor(map.mask, record.slot, map.slotCount, index));
        break;
    }
}

// The blend that lays the map's piece down.
BlendMode blendOf(const StampRecord& record, const ReplayMap& map) {
    // Colour keeps the logged blend by falling out of the switch; the other maps use Copy, except
    // height under HigherWins, which uses Lighter.
    switch (map.kind) {
    case MapKind::Color:
        break;
    case MapKind::Height:
        // On grey, "Hell" keeps the strictly higher ground.
        return map.heightRule == HeightRule::LaterWins ? BlendMode::Copy : BlendMode::Lighter;
    case MapKind::Normal:
    case MapKind::Mask:
        return BlendMode::Copy;
    }
    return record.blend;
}

// The colour map's pieces take the form the fill painted them in; the maps' data stays straight.
PieceAlpha alphaOf(const StampRecord& record, const ReplayMap& map) {
    return map.kind == MapKind::Color ? paintedAlpha(fromRecord(record), record.blend)
                                      : PieceAlpha::Straight;
}

void makePiece(Bitmap& piece, const Bitmap& slotPicture, const StampRecord& record,
               const ReplayMap& map, std::int64_t index) {
    Stamp stamp = fromRecord(record);
    if (map.kind != MapKind::Color) {
        // A colour shift would alter height, normal or mask data, so only the colour map keeps it.
        stamp.shift = {};
    }
    buildPiece(piece, slotPicture, stamp, alphaOf(record, map));
    preparePiece(piece, record, map, index);
}

void paintStamp(Bitmap& texture, const Bitmap& piece, const StampRecord& record,
                const ReplayMap& map) {
    // One wrap flag covers both axes: a record that wrapped in x or in y is placed with wrapping
    // on, and each returned part is painted separately.
    const Placement placement = placePiece({record.x, record.y}, piece.size(), texture.size(),
                                           record.wrap.x || record.wrap.y);
    const BlendMode blend = blendOf(record, map);
    const PieceAlpha alpha = alphaOf(record, map);
    for (int k = 0; k < placement.count; ++k) {
        paintPart(texture, piece, placement.parts[k], blend, alpha);
    }
}

// A colour piece that is only copied or mirrored costs less than handing it to a worker.
bool costly(const StampRecord& record, const ReplayMap& map) {
    // Each non-colour map adds a per-pixel pass in preparePiece, so it always counts as costly; a
    // colour piece counts only when costlyToBuild says so.
    return map.kind != MapKind::Color || costlyToBuild(fromRecord(record));
}

PiecePipeline::Make maker(const std::vector<Bitmap>& pictures,
                          const std::vector<StampRecord>& stamps, const ReplayMap& map,
                          std::size_t k) {
    // The closure holds pointers into stamps and pictures and a reference to map, which
    // replayStamps keeps alive while its pipeline exists; every slot a record names must exist in
    // pictures.
    const StampRecord* record = &stamps[k];
    const Bitmap* picture = &pictures[std::size_t(record->slot)];
    return [picture, record, &map, index = std::int64_t(k)](Bitmap& out) {
        makePiece(out, *picture, *record, map, index);
    };
}

} // namespace

Rgb emptyAreaOf(MapKind kind, Rgb logBase) {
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
    return logBase;
}

void replayStamp(Bitmap& texture, Bitmap& piece, const Bitmap& slotPicture,
                 const StampRecord& record, const ReplayMap& map, std::int64_t index) {
    makePiece(piece, slotPicture, record, map, index);
    paintStamp(texture, piece, record, map);
}

// Workers make the pieces of the stamps ahead while this thread paints them in log order.
void replayStamps(Bitmap& texture, const std::vector<Bitmap>& pictures,
                  const std::vector<StampRecord>& stamps, const ReplayMap& map, int threads) {
    threads = std::max(1, threads);
    std::int64_t largest = 0;
    for (const StampRecord& record : stamps) {
        const Bitmap& picture = pictures[std::size_t(record.slot)];
        // Estimates the largest piece's pixel count: a piece turned to any angle fits a square of
        // side width + height, scaled in percent; e.g. a 100x50 picture at 200 gives side 300 and
        // 90000 pixels.
        const double side = (picture.width() + picture.height()) * record.scale / 100;
        largest = std::max(largest, std::int64_t(side * side));
    }
    PiecePipeline pipeline(threads, piecesAhead(threads, largest));
    Bitmap piece;
    std::size_t ordered = 0;
    for (std::size_t k = 0; k < stamps.size(); ++k) {
        // Before each take, more stamps are ordered until the pipeline is full; cheap colour
        // stamps are ordered with an empty Make.
        for (; ordered < stamps.size() && !pipeline.full(); ++ordered) {
            pipeline.order(costly(stamps[ordered], map) ? maker(pictures, stamps, map, ordered)
                                                        : PiecePipeline::Make{});
        }
        try {
            // Stamp k's own maker goes to take as well, since a cheap stamp's order carried none.
            pipeline.take(piece, maker(pictures, stamps, map, k));
        } catch (const ResultTooLarge&) {
            // The general limit error becomes StampTooLarge naming k; stamps before k are already
            // painted.
            throw StampTooLarge(k);
        }
        paintStamp(texture, piece, stamps[k], map);
    }
}

} // namespace editor
