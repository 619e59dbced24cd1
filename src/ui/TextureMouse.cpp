/*
 * Handles pointer input on the texture view. A right press inside the texture takes that pixel as
 * the base colour. Any other press starts a drag, which floats iTmp centred on the pointer at the
 * piece's size. A move follows the pointer only while DragOn is set. The release hides iTmp and,
 * when it falls inside the texture, calls bSetFormat and then bUndoRedo.
 */
#include "app/TftMain.h"

#include "platform/ImageControl.h"

void TftMain::iBldMouseDown(Sender, MouseButton button, Shift, int x, int y) {
    if (button == MouseButton::Right) {
        // During a drag the pointer may be off the texture, where there is no colour to pick.
        if (x >= 0 && y >= 0 && x < texture().width() && y < texture().height()) {
            applyBaseColor(texture().pixel(x, y));
        }
        return;
    }
    DragOn = true;
    DragX = x;
    DragY = y;
    const editor::Bitmap& p = piece();
    // Centres the floating piece on the pointer: with a 32-wide piece pressed at x = 50, it starts
    // at x = 34.
    iTmp->setBounds(x - p.width() / 2, y - p.height() / 2, p.width(), p.height());
    iTmp->changed();
    iTmp->show();
    iTmp->raise();
}

void TftMain::iBldMouseMove(Sender, Shift, int x, int y) {
    if (!DragOn) {
        return;
    }
    // Shifts by the pointer's change since the last event, so the piece keeps its offset to the
    // pointer; a move from x = 10 to 13 shifts it 3 to the right.
    iTmp->move(iTmp->x() + x - DragX, iTmp->y() + y - DragY);
    DragX = x;
    DragY = y;
}

void TftMain::iBldMouseUp(Sender, MouseButton, Shift, int x, int y) {
    if (!DragOn) {
        return;
    }
    DragOn = false;
    iTmp->hide();
    if (x >= 0 && y >= 0 && x < texture().width() && y < texture().height()) {
        bSetFormat(iBld, x, y, piece().width(), piece().height());
        bUndoRedo(iBld);
    }
}
