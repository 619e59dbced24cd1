#include "MainWindow.h"

#include "controls/SlotButton.h"
#include "controls/ToggleButton.h"
#include "imageio/Clipboard.h"
#include "imageio/FilePaths.h"
#include "imageio/PictureLoader.h"
#include "imageio/PictureSaver.h"
#include "imageio/SaveTarget.h"
#include "platform/BusyCursor.h"
#include "platform/Dispatch.h"
#include "platform/ImageControl.h"
#include "platform/Prompts.h"

// The load dialog and the save dialog each start in the folder last used with them, or else in
// the other's; the save dialog proposes the name last loaded or saved.
void MainWindow::rememberFile(const QString& file, QString& usedFolder, QString& otherFolder) {
    saveDialog_.fileName = imageio::fileNamePart(file);
    usedFolder = imageio::rememberedFolder(file);
    if (otherFolder.isEmpty()) {
        otherFolder = usedFolder;
    }
}

// The chosen file becomes the piece; false when the dialog was cancelled.
bool MainWindow::loadPieceFromFile() {
    if (!openDialog_.run(prompts_)) {
        return false;
    }
    loadPieceFrom(openDialog_.fileName);
    return true;
}

// Decoded before anything is touched: a file that cannot be read leaves the piece as it was.
void MainWindow::loadPieceFrom(const QString& file) {
    editor::Bitmap picture;
    {
        const platform::BusyCursor busy;
        picture = imageio::loadPicture(file);
    }
    pieceImage->hide();
    piece() = std::move(picture);
    rememberFile(file, openDialog_.initialDir, saveDialog_.initialDir);
}

void MainWindow::loadTextureFromFile() {
    if (loadPieceFromFile()) {
        finishLoad({});
    }
}

void MainWindow::loadSlotFromFile(int slot) {
    if (loadPieceFromFile()) {
        finishLoad({slot});
    }
}

// Decoded before anything is touched: a clipboard without a usable picture leaves piece,
// texture and slots as they were.
void MainWindow::loadFromClipboard(LoadTarget target) {
    editor::Bitmap picture;
    {
        const platform::BusyCursor busy;
        picture = imageio::pictureFromClipboard();
    }
    pieceImage->hide();
    piece() = std::move(picture);
    finishLoad(target);
    flashSlotButton(target);
}

// The freshly loaded piece goes to its target.
void MainWindow::finishLoad(LoadTarget target) {
    const platform::BusyCursor busy; // a large texture takes a while to copy and record
    pieceImage->fitToPicture();
    if (target.isTexture()) {
        adoptPieceAsTexture();
    } else {
        storePieceInSlot(target.slot);
    }
}

void MainWindow::adoptPieceAsTexture() {
    editor::Bitmap fresh = piece();
    fresh.setBrushColor(editor::white);
    texture() = std::move(fresh);
    showTexture();
    makePieceFrom(texture());
    recordSnapshot();
    if (parquetButton->isDown()) {
        updateParquetPreview();
    }
}

void MainWindow::storePieceInSlot(int slot) {
    controls::SlotButton* button = slotButtons[slot];
    button->setPicture(nullptr);
    button->picture() = piece();
    button->update();
    platform::ImageControl* image = slotImages[slot];
    image->picture() = piece();
    image->fitToPicture();
    usePieceFromSlot(slot);
    flashSlotButton({slot});
}

void MainWindow::makePieceFrom(const editor::Bitmap& source) {
    pieceImage->hide();
    piece() = source;
    pieceImage->fitToPicture();
}

// A loaded slot's button shows itself released for a moment and is left down.
void MainWindow::flashSlotButton(LoadTarget target) {
    if (target.isTexture()) {
        return;
    }
    slotButtons[target.slot]->setDown(false);
    platform::processPendingEvents();
    slotButtons[target.slot]->setDown(true);
}

// A slot that holds a picture makes it the piece.
void MainWindow::usePieceFromSlot(int slot) {
    const editor::Bitmap& picture = slotImages[slot]->picture();
    if (!picture.empty()) {
        makePieceFrom(picture);
    }
}

void MainWindow::saveTexture() {
    if (!saveDialog_.run(prompts_)) {
        return;
    }
    const QString file = saveDialog_.fileName;
    // A name that cannot be written is refused before anyone is asked about overwriting it.
    imageio::checkSaveExtension(file);
    imageio::checkSaveTarget(file);
    if (imageio::pathExists(file) &&
        !prompts_.confirm(QStringLiteral("Bestätigen"),
                          file + QStringLiteral("\r\nexistiert bereits. Überschreiben?"))) {
        return;
    }
    {
        const platform::BusyCursor busy;
        imageio::savePicture(texture(), file);
    }
    rememberFile(file, saveDialog_.initialDir, openDialog_.initialDir);
}

void MainWindow::copyTextureToClipboard() {
    imageio::copyToClipboard(texture());
}
