#pragma once

#include "PieceAlpha.h"
#include "editor/raster/Bitmap.h"

#include <stdexcept>

namespace editor {

// A turn by any angle and a uniform scale, applied together in one resampling.
struct Turn {
    double degrees = 0; // clockwise on screen
    double scale = 1;   // above 0
};

// A turned or scaled piece beyond the editor's picture limit; front ends say so in their words.
class ResultTooLarge : public std::length_error {
public:
    ResultTooLarge() : std::length_error("resamplePiece: result too large") {}
};

// Builds out as piece turned about its centre and scaled, in the smallest box that holds the
// result. Pixels keep straight alpha; the sampling works on premultiplied alpha, so transparent
// neighbours lend no colour. Enlarging is bilinear; shrinking averages the area under each
// output pixel. Box corners outside the picture are transparent, and pixels the picture's edge
// crosses keep the part of their alpha the picture covers, so a quarter turn at scale 1 is
// exact. A result larger than the editor's picture limit throws ResultTooLarge and a scale
// that is not above 0 std::invalid_argument, leaving out as it was. out may be piece. With
// `alpha` premultiplied, out keeps the sampling's premultiplied form (the edge's coverage
// weighing every channel) for a paint that takes it.
void resamplePiece(Bitmap& out, const Bitmap& piece, Turn turn,
                   PieceAlpha alpha = PieceAlpha::Straight);

} // namespace editor
