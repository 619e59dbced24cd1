#include "MainWindow.h"

#include "widgets/BevelPanel.h"
#include "widgets/PanelButton.h"
#include "widgets/PictureView.h"
#include "widgets/ToggleButton.h"

void MainWindow::placePiece(int x, int y) {
    session_.placePiece(x, y);
}

void MainWindow::showTexture() {
    textureImage->changed();
    applyView();
    showFormatCaption();
}

// The history is gone only after the window has closed; the model then does nothing.
void MainWindow::recordSnapshot() {
    session_.recordSnapshot();
}

void MainWindow::undo() {
    session_.undo();
}

void MainWindow::redo() {
    session_.redo();
}

bool MainWindow::onTexture(editor::Point p) const {
    const editor::Bitmap& texture = session_.texture();
    return p.x >= 0 && p.y >= 0 && p.x < texture.width() && p.y < texture.height();
}

// Points arrive in the view's coordinates and are read through its zoom, pan and wrap-around.
void MainWindow::pressOnTexture(Qt::MouseButton button, QPoint at) {
    const editor::Point p = texturePointAt(at);
    if (button == Qt::RightButton) {
        // During a drag the pointer may be off the texture, where there is no colour to pick.
        if (onTexture(p)) {
            applyBaseColor(session_.texture().pixel(p.x, p.y));
        }
        return;
    }
    // The middle button pans a view that has more to show; otherwise it drags the piece.
    if (button == Qt::MiddleButton && !dragging_ && pannable()) {
        panning_ = true;
        panFrom_ = at;
        return;
    }
    dragging_ = true;
    dragFrom_ = at;
    showFloatingPiece(at);
    pieceImage->changed();
    pieceImage->show();
    pieceImage->raise();
}

void MainWindow::dragOverTexture(QPoint at) {
    if (panning_) {
        const QPoint by = panFrom_ - at;
        panFrom_ = at;
        panBy(by.x(), by.y());
        return;
    }
    if (!dragging_) {
        return;
    }
    dragFrom_ = at;
    showFloatingPiece(at);
}

// Any button's release ends a drag. A double click is two presses and releases, so it places
// twice. In the wrapped view every point is on the texture.
void MainWindow::releaseOnTexture(Qt::MouseButton button, QPoint at) {
    if (panning_ && button == Qt::MiddleButton) {
        panning_ = false;
        return;
    }
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    pieceImage->hide();
    const editor::Point p = texturePointAt(at);
    if (onTexture(p)) {
        placePiece(p.x, p.y);
        recordSnapshot();
    }
}
