#include "Placement.h"

#include "Blend.h"
#include "editor/raster/Clip.h"

namespace editor {

namespace {

// One axis of a placement: where the main part starts in the texture, how much of the piece
// is skipped before it, and how long it is.
struct AxisCut {
    int pos;
    int skip;
    int len;
};

AxisCut cutAxis(int centre, int size, int limit) {
    AxisCut cut{centre - size / 2, 0, size};
    if (cut.pos < 0) {
        cut.skip = -cut.pos;
        cut.pos = 0;
        cut.len = size - cut.skip;
    }
    if (cut.pos > limit - size) {
        cut.len = limit - cut.pos;
    }
    return cut;
}

// Where the cut-off end of one axis goes: a main part starting at 0 lost the piece's start,
// which goes to the far edge; otherwise the piece's end goes to the near edge.
struct AxisWrap {
    int pos;
    int skip;
};

AxisWrap wrapAxis(const AxisCut& cut, int size, int limit) {
    if (cut.pos == 0) {
        return {limit - size + cut.len, 0};
    }
    return {0, cut.len};
}

void add(Placement& placement, const PaintPart& part) {
    placement.parts[placement.count++] = part;
}

} // namespace

Placement placePiece(Point centre, Size piece, Size texture, bool seamless) {
    const int w = piece.width;
    const int h = piece.height;
    const AxisCut cx = cutAxis(centre.x, w, texture.width);
    const AxisCut cy = cutAxis(centre.y, h, texture.height);
    Placement placement;
    add(placement, {cx.pos, cy.pos, cx.skip, cy.skip, cx.len, cy.len});
    if (!seamless) {
        return placement;
    }
    const AxisWrap wx = wrapAxis(cx, w, texture.width);
    const AxisWrap wy = wrapAxis(cy, h, texture.height);
    const bool cutAcross = cx.len < w;
    const bool cutDown = cy.len < h;
    if (cutAcross) {
        add(placement, {wx.pos, cy.pos, wx.skip, cy.skip, w - cx.len, cy.len});
    }
    if (cutDown) {
        add(placement, {cx.pos, wy.pos, cx.skip, wy.skip, cx.len, h - cy.len});
    }
    if (cutAcross && cutDown) {
        add(placement, {wx.pos, wy.pos, wx.skip, wy.skip, w - cx.len, h - cy.len});
    }
    return placement;
}

// A part is clipped to the texture and to the piece alike: where the source would lie past the
// piece's edge (only a piece larger than the texture gets such parts) the texture keeps what it
// shows.
void paintPart(Bitmap& texture, const Bitmap& piece, const PaintPart& part, BlendMode mode,
               PieceAlpha alpha) {
    const CopyRun cols =
        clipRun(part.x, part.u, part.w, texture.width(), piece.width(), Direction::Forward);
    const CopyRun rows =
        clipRun(part.y, part.v, part.h, texture.height(), piece.height(), Direction::Forward);
    if (cols.empty() || rows.empty()) {
        return;
    }
    const int x = static_cast<int>(part.x + cols.first);
    const int y = static_cast<int>(part.y + rows.first);
    const int u = static_cast<int>(part.u + cols.first);
    const int v = static_cast<int>(part.v + rows.first);
    for (int j = 0; j < rows.length; ++j) {
        Bitmap::Pixel* const dst = texture.span(x, y + j, cols.length);
        const Bitmap::Pixel* const src = piece.row(v + j) + u;
        if (alpha == PieceAlpha::Premultiplied) {
            copyPremultipliedRow(dst, src, cols.length);
        } else {
            blendRow(dst, src, cols.length, mode);
        }
    }
}

} // namespace editor
