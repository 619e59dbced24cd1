/*
 * Paints the piece into the texture and keeps the undo ring. bSetFormat asks placePiece to split a
 * placement into up to several parts, wrapping when bKch is down, and paints each part through
 * bSetPaint with the current blend mode. bSetPaint redraws only the changed rectangle and pushes
 * an undo state whenever advancePaintCounter says so. bUndoRedo chooses undo, redo or push by its
 * sender.
 */
#include "app/TftMain.h"

#include "controls/TColorButton.h"
#include "controls/TGroupColorButton.h"
#include "platform/ImageControl.h"
#include "platform/Panel.h"

editor::BlendMode TftMain::blendMode() const {
    if (bCop->Down()) {
        return editor::BlendMode::Copy;
    }
    // bCop wins over the other buttons; with neither bCop nor bMin down, the mode is Lighter.
    return bMin->Down() ? editor::BlendMode::Darker : editor::BlendMode::Lighter;
}

void TftMain::bSetFormat(Sender sender, int xx, int yy, int w, int h) {
    const editor::Placement placement =
        editor::placePiece(xx, yy, w, h, iBld->width(), iBld->height(), bKch->Down());
    for (int k = 0; k < placement.count; ++k) {
        const editor::PaintPart& p = placement.parts[k];
        bSetPaint(sender, p.x, p.y, p.u, p.v, p.w, p.h);
    }
}

void TftMain::bSetPaint(Sender sender, int x, int y, int u, int v, int w, int h) {
    editor::paintPart(texture(), piece(), {x, y, u, v, w, h}, blendMode());
    iBld->changed(QRect(x, y, w, h));
    if (editor::advancePaintCounter(PaintCnt)) {
        bUndoRedo(sender);
    }
}

void TftMain::showTexture() {
    iBld->fitToPicture();
    showFormatCaption();
}

void TftMain::bUndoRedo(Sender sender) {
    // Without an undo ring, nothing is pushed or restored.
    if (!undoRing) {
        return;
    }
    if (sender == bUdo) {
        if (undoRing->undo(texture())) {
            showTexture();
        }
    } else if (sender == bRdo) {
        if (undoRing->redo(texture())) {
            showTexture();
        }
    } else {
        undoRing->push(texture());
    }
}

void TftMain::FormKeyDown(Sender, int& key, Shift shift) {
    const Shift held = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Only Ctrl alone counts, so Ctrl+Shift+Z does nothing.
    if (held != Qt::ControlModifier) {
        return;
    }
    if (key == Qt::Key_Z) {
        bUndoRedo(bUdo);
    } else if (key == Qt::Key_Y) {
        bUndoRedo(bRdo);
    }
}
