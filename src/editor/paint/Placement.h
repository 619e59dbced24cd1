#pragma once

#include "Blend.h"
#include "PieceAlpha.h"
#include "editor/raster/Bitmap.h"

#include <array>

namespace editor {

// One rectangle of the piece, (u, v) w × h, painted at (x, y) of the texture.
struct PaintPart {
    int x = 0;
    int y = 0;
    int u = 0;
    int v = 0;
    int w = 0;
    int h = 0;
    friend bool operator==(const PaintPart&, const PaintPart&) = default;
};

// The paints of one placement, in painting order (main part, horizontal wrap, vertical wrap,
// corner).
struct Placement {
    std::array<PaintPart, 4> parts{};
    int count = 0;
};

// Where a piece centred on a texture point lands in the texture.
Placement placePiece(Point centre, Size piece, Size texture, bool seamless);

// Paints one part under the blend mode. Darker/Lighter replace a texture pixel only when the
// piece pixel's luminance is strictly lower/higher. Places whose source lies outside the piece
// or whose target lies outside the texture stay as they are. A premultiplied piece is painted
// as Kopie, the one mode that takes it.
void paintPart(Bitmap& texture, const Bitmap& piece, const PaintPart& part, BlendMode mode,
               PieceAlpha alpha = PieceAlpha::Straight);

} // namespace editor
