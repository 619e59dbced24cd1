#pragma once

#include "HeightRule.h"
#include "MaskValue.h"
#include "StampRecord.h"
#include "editor/paint/Resample.h"
#include "editor/raster/Bitmap.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace editor {

// Which map a replay paints: the colour as logged, or a companion map that matches it.
enum class MapKind { Color, Height, Normal, Mask };

struct ReplayMap {
    MapKind kind = MapKind::Color;
    HeightRule heightRule = HeightRule::HigherWins;
    MaskKind mask = MaskKind::PerSlot;
    int slotCount = 1; // the slots given, for the mask's greys
};

// The colour a map's empty area takes when nothing else is given: the log's base for colour,
// the lowest ground (black) for height, the flat normal, black for a mask.
Color emptyAreaOf(MapKind kind, Color logBase);

// Paints the logged stamp number `index` (from 0) onto `texture` from `slotPicture`, through
// the fill's own steps: buildPiece, then the placement with the logged wrap. Colour paints it
// as logged; height paints its grey without colour shift, the higher or the later winning;
// normal turns the vectors with the stamp and writes them over; mask writes the slot's grey or
// the stamp's number over. `piece` is working space. Throws ResultTooLarge as buildPiece.
void replayStamp(Bitmap& texture, Bitmap& piece, const Bitmap& slotPicture,
                 const StampRecord& record, const ReplayMap& map, std::int64_t index);

// A logged stamp whose piece would pass the editor's picture limit: the `index`th, from 0.
class StampTooLarge : public ResultTooLarge {
public:
    explicit StampTooLarge(std::size_t index) : index_(index) {}
    std::size_t index() const { return index_; }

private:
    std::size_t index_;
};

// Every stamp of a log in its order, as replayStamp gives them one after the other; `threads`
// (this one included) make the pieces, painted in log order, so any number gives the same
// texture. `pictures` are by slot number and must hold every slot the stamps name. Throws
// StampTooLarge for the first stamp whose piece passes the limit, with the stamps before it
// painted.
void replayStamps(Bitmap& texture, const std::vector<Bitmap>& pictures,
                  const std::vector<StampRecord>& stamps, const ReplayMap& map, int threads);

} // namespace editor
