#include "MainWindow.h"

#include "widgets/BevelPanel.h"
#include "widgets/PanelButton.h"
#include "widgets/PictureView.h"
#include "widgets/ToggleButton.h"

void MainWindow::placePiece(int x, int y) {
    session_.placePiece(x, y);
}

void MainWindow::showTexture() {
    textureImage->fitToPicture();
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

bool MainWindow::onTexture(int x, int y) {
    const editor::Bitmap& texture = session_.texture();
    return x >= 0 && y >= 0 && x < texture.width() && y < texture.height();
}

void MainWindow::pressOnTexture(Qt::MouseButton button, int x, int y) {
    if (button == Qt::RightButton) {
        // During a drag the pointer may be off the texture, where there is no colour to pick.
        if (onTexture(x, y)) {
            applyBaseColor(session_.texture().pixel(x, y));
        }
        return;
    }
    dragging_ = true;
    dragFrom_ = QPoint(x, y);
    const editor::Bitmap& p = session_.piece();
    pieceImage->setGeometry(x - p.width() / 2, y - p.height() / 2, p.width(), p.height());
    pieceImage->changed();
    pieceImage->show();
    pieceImage->raise();
}

void MainWindow::dragOverTexture(int x, int y) {
    if (!dragging_) {
        return;
    }
    pieceImage->move(pieceImage->pos() + QPoint(x, y) - dragFrom_);
    dragFrom_ = QPoint(x, y);
}

// Any button's release ends a drag. A double click is two presses and releases, so it places
// twice.
void MainWindow::releaseOnTexture(int x, int y) {
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    pieceImage->hide();
    if (onTexture(x, y)) {
        placePiece(x, y);
        recordSnapshot();
    }
}
