/*
 * Handlers of TftMain that bring pictures into the working piece, from a file dialog or the
 * clipboard, and pass the piece on. bLadDblClick decides where a loaded piece goes. From a slot
 * button, loadIntoSlot stores it in that slot's button and image. From anywhere else, the piece
 * becomes the texture, an undo state is pushed, and the parquet preview is redrawn if it is on.
 * The load and save dialogs share a remembered folder: each one fills the other's start folder
 * when that is empty. The texture is saved to a file or copied to the clipboard.
 */
#include "app/TftMain.h"

#include "controls/TColorButton.h"
#include "controls/TGroupBmpButton.h"
#include "controls/TGroupColorButton.h"
#include "imageio/Clipboard.h"
#include "imageio/FilePaths.h"
#include "imageio/PictureLoader.h"
#include "imageio/PictureSaver.h"
#include "platform/Dispatch.h"
#include "platform/ImageControl.h"
#include "platform/Panel.h"
#include "platform/Prompts.h"

#include <QFileInfo>

// iTmp is hidden before the piece is replaced and fitted to the new picture afterwards.
void TftMain::makePieceFrom(const editor::Bitmap& source) {
    iTmp->hide();
    piece() = source;
    iTmp->fitToPicture();
}

void TftMain::bLadClick(Sender sender) {
    if (!dLad.Execute(prompts())) {
        return;
    }
    const QString file = dLad.FileName;
    iTmp->hide();
    piece() = imageio::loadPicture(file);
    // The loaded name is offered as the next save name.
    dSav.FileName = imageio::fileNamePart(file);
    const QString folder = imageio::rememberedFolder(file);
    dLad.InitialDir = folder;
    if (dSav.InitialDir.isEmpty()) {
        dSav.InitialDir = folder;
    }
    bLadDblClick(sender);
}

void TftMain::bLadMouseUp(Sender sender, MouseButton button, Shift, int, int) {
    if (button != MouseButton::Right) {
        return;
    }
    // The piece is cleared before the clipboard is read, so a failed read leaves an empty piece,
    // not the old one.
    iTmp->hide();
    piece() = editor::Bitmap();
    iTmp->fitToPicture();
    try {
        piece() = imageio::pictureFromClipboard();
        bLadDblClick(sender);
    } catch (...) {
        flashSlotButton(sender);
        throw;
    }
    flashSlotButton(sender);
}

void TftMain::bLadDblClick(Sender sender) {
    iTmp->fitToPicture();
    const int slot = slotIndexOf(sender);
    if (slot >= 0) {
        loadIntoSlot(slot);
        return;
    }
    // Works on a copy; the texture is given a white brush before it replaces the old one.
    editor::Bitmap fresh = piece();
    fresh.setBrushColor(editor::clWhite);
    texture() = std::move(fresh);
    showTexture();
    makePieceFrom(texture());
    // A sender other than bUdo or bRdo makes bUndoRedo push the new texture as an undo state.
    bUndoRedo(sender);
    if (bTst->Down()) {
        bTstClick(sender);
    }
}

void TftMain::loadIntoSlot(int slot) {
    TGroupBmpButton* button = slotButtons_[slot];
    // The button's old bitmap is detached before the piece is copied in.
    button->setBitmap(nullptr);
    button->Bitmap() = piece();
    button->update();
    platform::ImageControl* image = slotImages_[slot];
    image->picture() = piece();
    image->fitToPicture();
    // Makes the piece from the slot's picture, which now equals the piece.
    bM01Click(button);
    flashSlotButton(button);
}

void TftMain::flashSlotButton(Sender sender) {
    const int slot = slotIndexOf(sender);
    if (slot < 0) {
        return;
    }
    slotButtons_[slot]->setDown(false);
    // Pending events are processed between up and down, so the raised state is painted once and
    // the button visibly flashes.
    platform::processMessages();
    slotButtons_[slot]->setDown(true);
}

void TftMain::bM01Click(Sender sender) {
    const int slot = slotIndexOf(sender);
    // A sender that is no slot button uses slot 9. An empty slot leaves the piece unchanged.
    const editor::Bitmap& picture = slotImages_[slot < 0 ? 9 : slot]->picture();
    if (!picture.empty()) {
        makePieceFrom(picture);
    }
}

void TftMain::bSavClick(Sender) {
    if (!dSav.Execute(prompts())) {
        return;
    }
    const QString file = dSav.FileName;
    if (QFileInfo::exists(file) &&
        !prompts().confirm(QStringLiteral("Bestätigen"),
                           file + QStringLiteral("\r\nexistiert bereits. Überschreiben?"))) {
        return;
    }
    imageio::savePicture(texture(), file);
    dSav.FileName = imageio::fileNamePart(file);
    const QString folder = imageio::rememberedFolder(file);
    dSav.InitialDir = folder;
    if (dLad.InitialDir.isEmpty()) {
        dLad.InitialDir = folder;
    }
}

void TftMain::bZabClick(Sender) {
    imageio::copyToClipboard(texture());
}
