#include "MainWindow.h"

#include "imageio/facade/PictureLoader.h"
#include "imageio/facade/PictureSaver.h"
#include "imageio/files/LocalPath.h"
#include "imageio/files/SaveTarget.h"
#include "platform/BusyCursor.h"
#include "platform/Clipboard.h"
#include "platform/Dispatch.h"
#include "platform/FilePaths.h"
#include "platform/Prompts.h"
#include "stamplog/StampLogWriter.h"
#include "widgets/PictureView.h"
#include "widgets/SlotButton.h"
#include "widgets/ToggleButton.h"

#include <QDir>
#include <QFileInfo>

// The load dialog starts in the folder last used with it, or else in the save dialog's; the save
// dialog in the folder of the file last loaded or saved.
void MainWindow::rememberFile(const QString& file, QString& usedFolder, QString& otherFolder) {
    usedFolder = platform::rememberedFolder(file);
    if (otherFolder.isEmpty()) {
        otherFolder = usedFolder;
    }
    saveDialog_.initialDir = usedFolder;
}

// The chosen file, decoded; nothing when the dialog was cancelled.
std::optional<editor::Bitmap> MainWindow::pictureFromDialog(LoadTarget target) {
    if (!openDialog_.run(prompts_)) {
        return std::nullopt;
    }
    return pictureFromFile(openDialog_.fileName, target);
}

// Decoded before anything is touched: a file that cannot be read leaves texture, slots and
// piece as they were.
editor::Bitmap MainWindow::pictureFromFile(const QString& file, LoadTarget target) {
    editor::Bitmap picture;
    {
        const platform::BusyCursor busy;
        picture = imageio::loadPicture(file, target.transparency());
    }
    rememberFile(file, openDialog_.initialDir, saveDialog_.initialDir);
    return picture;
}

void MainWindow::loadTextureFromFile() {
    if (std::optional<editor::Bitmap> picture = pictureFromDialog({})) {
        finishLoad({}, std::move(*picture), openDialog_.fileName);
    }
}

void MainWindow::loadSlotFromFile(int slot) {
    if (std::optional<editor::Bitmap> picture = pictureFromDialog({slot})) {
        finishLoad({slot}, std::move(*picture), openDialog_.fileName);
    }
}

// Decoded before anything is touched: a clipboard without a usable picture leaves piece,
// texture and slots as they were.
void MainWindow::loadFromClipboard(LoadTarget target) {
    editor::Bitmap picture;
    {
        const platform::BusyCursor busy;
        picture = imageio::pictureFromClipboard(target.transparency());
    }
    finishLoad(target, std::move(picture));
}

// The decoded picture goes to its target and becomes the piece; a texture's preview follows. A
// slot's file name goes into the stamp log with each of its stamps.
void MainWindow::finishLoad(LoadTarget target, editor::Bitmap picture, const QString& file) {
    const platform::BusyCursor busy; // a large texture takes a while to copy and record
    if (target.isTexture()) {
        session_.loadTexture(std::move(picture));
        markUnchanged(file);
        if (parquetButton->isDown()) {
            updateParquetPreview();
        }
    } else {
        session_.loadSlot(target.slot, std::move(picture),
                          platform::fileNamePart(file).toStdString());
        flashSlotButton(target);
    }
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
    session_.usePieceFromSlot(slot);
}

// Nein to the overwrite question offers the dialog again.
bool MainWindow::saveTexture() {
    QString file;
    do {
        if (!saveDialog_.run(prompts_)) {
            return false;
        }
        file = saveDialog_.fileName;
        // A name that cannot be written is refused before anyone is asked about overwriting it.
        imageio::checkSaveExtension(file);
    } while (!mayWrite(file));
    {
        const platform::BusyCursor busy;
        imageio::savePicture(session_.texture(), file);
    }
    savedTexture_ = file;
    rememberFile(file, saveDialog_.initialDir, openDialog_.initialDir);
    markUnchanged(file);
    const editor::Bitmap& t = session_.texture();
    showMessage(QStringLiteral("Gespeichert: %1 (%2×%3)").arg(file).arg(t.width()).arg(t.height()));
    return true;
}

// Refuses a name that cannot be written, then asks before an existing file is replaced.
bool MainWindow::mayWrite(const QString& file) {
    imageio::checkSaveTarget(file);
    return !imageio::pathExists(file) ||
           prompts_.confirm(QStringLiteral("Bestätigen"),
                            file + QStringLiteral("\r\nexistiert bereits. Überschreiben?"));
}

// The log of the texture as it stands goes beside the texture saved last, as NAME.stamps.json.
void MainWindow::saveStampLog() {
    if (savedTexture_.isEmpty()) {
        prompts_.warning(QStringLiteral("Das Stempelprotokoll wird neben der Textur abgelegt. "
                                        "Bitte zuerst die Textur speichern (Strg+S)."));
        return;
    }
    if (!session_.stampLogComplete()) {
        prompts_.warning(QStringLiteral("Das Stempelprotokoll ist unvollständig: seit dem letzten "
                                        "Leeren, Laden oder Ändern der Größe wurden "
                                        "mehr als %1 Stempel gesetzt.")
                             .arg(kStampLogLimit));
        return;
    }
    const QFileInfo texture(savedTexture_);
    const QString file =
        QDir(texture.path()).filePath(texture.completeBaseName() + QStringLiteral(".stamps.json"));
    editor::StampLog log = session_.stampLog();
    if (log.stamps.empty() &&
        !prompts_.confirm(QStringLiteral("Bestätigen"),
                          QStringLiteral("Das Protokoll enthält keine Stempel. Trotzdem "
                                         "speichern?"))) {
        return;
    }
    if (!mayWrite(file)) {
        return;
    }
    log.seed = seed_;
    {
        const platform::BusyCursor busy;
        stamplog::saveStampLog(log, file);
    }
    showMessage(
        QStringLiteral("Protokoll gespeichert: %1 (%2 Stempel)").arg(file).arg(log.stamps.size()));
}

void MainWindow::copyTextureToClipboard() {
    imageio::copyToClipboard(session_.texture());
}
