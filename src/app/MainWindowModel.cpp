#include "MainWindow.h"

#include "StampWindow.h"
#include "editor/paint/CutOut.h"

#include "widgets/PictureView.h"
#include "widgets/SlotButton.h"
#include "widgets/ToggleButton.h"

#include <algorithm>

void MainWindow::textureChanged(const editor::Rect& area) {
    markChanged();
    textureImage->changed(
        QRect(area.left, area.top, area.right - area.left, area.bottom - area.top));
}

void MainWindow::textureReplaced() {
    markChanged();
    showTexture();
}

// The piece shows only while it is dragged; a new one waits hidden for the next press.
void MainWindow::pieceChanged() {
    pieceImage->hide();
    pieceImage->fitToPicture();
}

// The button shows the slot's picture as a piece taken from it now would be: cut out, with its
// transparency over a checkerboard. The cut-out works on no more than the face shows and the
// widest soft edge reaches into it.
void MainWindow::slotChanged(int slot) {
    widgets::SlotButton* button = slotButtons[slot];
    editor::Bitmap& shown = button->picture();
    shown = editor::Bitmap(); // the old face goes before the copy comes
    shown = session_.slot(slot).picture;
    const editor::CutOut& cutOut = session_.settings().cutOut;
    if (cutOut.on && !shown.empty()) {
        const int reach = editor::kMaxSoftEdge + 1;
        shown.setSize(std::min(shown.width(), button->width() + reach),
                      std::min(shown.height(), button->height() + reach));
        editor::cutOut(shown, cutOut);
    }
    button->update();
}

void MainWindow::showSlots() {
    for (int k = 0; k < kSlotCount; ++k) {
        slotChanged(k);
    }
}

// The images show the model's pictures in place, so a fill's paints need no copy.
void MainWindow::showModel() {
    session_.setListener(this);
    textureImage->showPicture(session_.texture());
    pieceImage->showPicture(session_.piece());
    parquetImage->showPicture(parquet_);
    connectSettings();
    writeSettings();
}

// Every toggle that is a setting writes the settings into the model as its state changes, so a
// fill reads them at its next pass; a slot's button says whether the slot takes part.
void MainWindow::connectSettings() {
    for (widgets::ToggleButton* toggle :
         {mirrorToggle, rotateToggle, seamlessToggle, copyMode, darkerMode, lighterMode,
          freeFillButton, remainingFillButton}) {
        connect(toggle, &widgets::ToggleButton::downChanged, this, [this] { writeSettings(); });
    }
    for (int k = 0; k < kSlotCount; ++k) {
        connect(slotButtons[k], &widgets::ToggleButton::downChanged, this,
                [this, k](bool down) { session_.setTakesPart(k, down); });
    }
    connect(stampWindow_, &StampWindow::settingsChanged, this, [this] { showSlots(); });
}

// The base colour has no toggle: applyBaseColor writes it.
void MainWindow::writeSettings() {
    editor::FillSettings s = session_.settings();
    s.kind = fillKind();
    s.orientation = orientationMode();
    s.seamless = seamlessToggle->isDown();
    s.blend = blendMode();
    session_.setSettings(s);
}

editor::BlendMode MainWindow::blendMode() const {
    if (copyMode->isDown()) {
        return editor::BlendMode::Copy;
    }
    return darkerMode->isDown() ? editor::BlendMode::Darker : editor::BlendMode::Lighter;
}

// The remaining kind wins over the free kind, mirror over rotate, as the buttons are read.
editor::FillKind MainWindow::fillKind() const {
    if (remainingFillButton->isDown()) {
        return editor::FillKind::Remaining;
    }
    return freeFillButton->isDown() ? editor::FillKind::Free : editor::FillKind::Anywhere;
}

editor::OrientationMode MainWindow::orientationMode() const {
    if (mirrorToggle->isDown()) {
        return editor::OrientationMode::Mirror;
    }
    return rotateToggle->isDown() ? editor::OrientationMode::Rotate : editor::OrientationMode::None;
}
