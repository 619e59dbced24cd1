#include "MainWindow.h"

#include "editor/Placement.h"
#include "widgets/BevelPanel.h"
#include "widgets/PanelButton.h"
#include "widgets/PictureView.h"
#include "widgets/ToggleButton.h"

editor::BlendMode MainWindow::blendMode() const {
    if (copyMode->isDown()) {
        return editor::BlendMode::Copy;
    }
    return darkerMode->isDown() ? editor::BlendMode::Darker : editor::BlendMode::Lighter;
}

// The piece centred on (x, y), in up to four parts when it wraps around the edges.
void MainWindow::placePiece(int x, int y) {
    const editor::Placement placement =
        editor::placePiece(x, y, piece().width(), piece().height(), textureImage->width(),
                           textureImage->height(), seamlessToggle->isDown());
    for (int k = 0; k < placement.count; ++k) {
        paintPart(placement.parts[k]);
    }
}

// Every tenth paint records a snapshot, even in the middle of a placement.
void MainWindow::paintPart(const editor::PaintPart& part) {
    editor::paintPart(texture(), piece(), part, blendMode());
    textureImage->changed(QRect(part.x, part.y, part.w, part.h));
    if (editor::advancePaintCounter(paintCounter_)) {
        recordSnapshot();
    }
}

void MainWindow::showTexture() {
    textureImage->fitToPicture();
    showFormatCaption();
}

// The ring is gone only after the window has closed.
void MainWindow::recordSnapshot() {
    if (undoRing_) {
        undoRing_->push(texture());
    }
}

void MainWindow::undo() {
    if (undoRing_ && undoRing_->undo(texture())) {
        showTexture();
    }
}

void MainWindow::redo() {
    if (undoRing_ && undoRing_->redo(texture())) {
        showTexture();
    }
}

bool MainWindow::onTexture(int x, int y) {
    return x >= 0 && y >= 0 && x < texture().width() && y < texture().height();
}

void MainWindow::pressOnTexture(Qt::MouseButton button, int x, int y) {
    if (button == Qt::RightButton) {
        // During a drag the pointer may be off the texture, where there is no colour to pick.
        if (onTexture(x, y)) {
            applyBaseColor(texture().pixel(x, y));
        }
        return;
    }
    dragging_ = true;
    dragFrom_ = QPoint(x, y);
    const editor::Bitmap& p = piece();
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
