/*
 * Builds a piece as one of eight orientations of a slot bitmap: it copies or transposes the slot
 * into the piece, then mirrors the piece in place by reversing each row, swapping rows from both
 * ends, or both. A piece that is the slot itself is first copied, since transposing reads the slot
 * while writing the piece.
 */
#include "Orientation.h"

#include <algorithm>
#include <stdexcept>

namespace editor {

namespace {

// Square tiles keep both the rows read and the rows written in cache.
constexpr int kTile = 32;

// Slot column j becomes piece row j, so a 3 × 2 slot gives a 2 × 3 piece; each kTile × kTile block
// is finished before the next.
void transpose(Bitmap& piece, const Bitmap& slot) {
    const int sw = slot.width();
    const int sh = slot.height();
    piece.setSize(sh, sw);
    for (int j0 = 0; j0 < sw; j0 += kTile) {
        for (int i0 = 0; i0 < sh; i0 += kTile) {
            for (int j = j0; j < std::min(j0 + kTile, sw); ++j) {
                Bitmap::Pixel* out = piece.row(j);
                for (int i = i0; i < std::min(i0 + kTile, sh); ++i) {
                    out[i] = slot.row(i)[j];
                }
            }
        }
    }
}

void mirrorLeftRight(Bitmap& piece) {
    for (int y = 0; y < piece.height(); ++y) {
        std::reverse(piece.row(y), piece.row(y) + piece.width());
    }
}

void mirrorTopBottom(Bitmap& piece) {
    // With an odd height the middle row meets itself and stays put.
    for (int top = 0, bottom = piece.height() - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(piece.row(top), piece.row(top) + piece.width(), piece.row(bottom));
    }
}

} // namespace

void orientPiece(Bitmap& piece, const Bitmap& slot, int code) {
    if (code < 0 || code > 7) {
        throw std::invalid_argument("orientPiece: code outside 0..7");
    }
    if (&piece == &slot) {
        const Bitmap original = slot;
        orientPiece(piece, original, code);
        return;
    }
    // The copy or transpose comes first because both mirrors work on the piece in place.
    if (code < 4) {
        piece.copyFrom(slot);
    } else {
        transpose(piece, slot);
    }
    if (code & 1) {
        mirrorLeftRight(piece);
    }
    if (code & 2) {
        mirrorTopBottom(piece);
    }
}

} // namespace editor
