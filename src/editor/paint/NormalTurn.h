#pragma once

#include "editor/raster/Bitmap.h"
#include "editor/raster/Color.h"

namespace editor {

// A tangent-space normal map's empty area: the flat normal (128, 128, 255).
inline constexpr Color flatNormal = 0xFF8080;

// Turns the vectors of a tangent-space normal map along with its stamp, so a turned stone is
// lit from the same side as an upright one. Red is X to the right, green Y up the picture (as
// OpenGL and most engines read it), blue Z out of it; 128 is zero. The mirror negates X, then
// X and Y turn by the quarter turns and the angle; Z and alpha stay.
class NormalTurn {
public:
    NormalTurn(int orientation, double angleDegrees);

    Bitmap::Pixel operator()(Bitmap::Pixel p) const;

private:
    bool mirror_ = false;
    int quarterTurns_ = 0;
    bool byAngle_ = false;
    double cos_ = 1;
    double sin_ = 0;
};

// Applies the turn to every pixel of an already oriented piece.
void turnNormals(Bitmap& piece, const NormalTurn& turn);

} // namespace editor
