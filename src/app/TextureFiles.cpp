#include "TextureFiles.h"

#include "TextureViewport.h"

#include "editor/session/TextureSession.h"
#include "imageio/facade/PictureLoader.h"
#include "imageio/facade/PictureSaver.h"
#include "imageio/files/LocalPath.h"
#include "imageio/files/SaveTarget.h"
#include "platform/BusyCursor.h"
#include "platform/Clipboard.h"
#include "platform/Dispatch.h"
#include "platform/ErrorGuard.h"
#include "platform/FilePaths.h"
#include "platform/Prompts.h"
#include "stamplog/StampLogWriter.h"
#include "widgets/BevelPanel.h"
#include "widgets/SlotButton.h"
#include "widgets/StatusLine.h"
#include "widgets/ToggleButton.h"

#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

// The dialog's second entry: every kind the loader reads here, for names the first hides.
QString allPicturesFilter() {
    QStringList patterns;
    for (const QString& extension : imageio::loadableExtensions()) {
        patterns << QStringLiteral("*.") + extension;
    }
    const QString list = patterns.join(u';');
    return QStringLiteral("Alle Bilddateien (%1)|%1").arg(list);
}

// A message box grows with its text: name the first files and count the rest, so the box and
// its button stay on the screen.
QString fewOf(const QStringList& files) {
    constexpr qsizetype kNamed = 5;
    if (files.size() <= kNamed + 1) {
        return files.join(QStringLiteral("\r\n"));
    }
    return files.first(kNamed).join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\nund %1 weitere Dateien").arg(files.size() - kNamed);
}

QStringList localFiles(const QMimeData& data) {
    QStringList files;
    for (const QUrl& url : data.urls()) {
        // The name's own bytes, percent-encoded in the URL; toLocalFile() would lose those that
        // are not UTF-8.
        if (url.isLocalFile()) {
            files.append(imageio::pathFromLocal(
                QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1())));
        }
    }
    return files;
}

bool offersPicture(const QMimeData& data) {
    return data.hasImage() || data.hasFormat(QStringLiteral("image/png")) ||
           data.hasFormat(QStringLiteral("image/bmp"));
}

// The picture kinds the loader reads, copied out of a drop: its data lives only as long as the
// drop event.
std::shared_ptr<QMimeData> copyPictureData(const QMimeData& data) {
    auto copy = std::make_shared<QMimeData>();
    for (const QString& format : {QStringLiteral("image/png"), QStringLiteral("image/bmp")}) {
        if (data.hasFormat(format)) {
            copy->setData(format, data.data(format));
        }
    }
    if (data.hasImage()) {
        copy->setImageData(data.imageData());
    }
    return copy;
}

} // namespace

TextureFiles::TextureFiles(QWidget& window, editor::TextureSession& session,
                           platform::Prompts& prompts, const MainWindowControls& controls,
                           TextureViewport& viewport)
    : window_(window), session_(session), prompts_(prompts), c_(controls), viewport_(viewport) {
    openDialog_.filter =
        QStringLiteral("Bilddatei (*.bmp;*.jpg;*.png)|*.bmp;*.jpg;*.png|") + allPicturesFilter();
    saveDialog_.defaultExt = QStringLiteral("jpg");
    saveDialog_.fileName = QStringLiteral("textur.png");
    saveDialog_.filter = QStringLiteral(
        "Bitmap-Datei (*.bmp)|*.bmp|JPEG-Datei (*.jpg)|*.jpg|PNG-Datei (*.png)|*.png");
}

void TextureFiles::guard(const std::function<void()>& operation) {
    platform::guarded(prompts_, operation);
}

// The load dialog starts in the folder last used with it, or else in the save dialog's; the save
// dialog in the folder of the file last loaded or saved.
void TextureFiles::rememberFile(const QString& file, QString& usedFolder, QString& otherFolder) {
    usedFolder = platform::rememberedFolder(file);
    if (otherFolder.isEmpty()) {
        otherFolder = usedFolder;
    }
    saveDialog_.initialDir = usedFolder;
}

// The chosen file, decoded; nothing when the dialog was cancelled.
std::optional<editor::Bitmap> TextureFiles::pictureFromDialog(LoadTarget target) {
    if (!openDialog_.run(prompts_)) {
        return std::nullopt;
    }
    return pictureFromFile(openDialog_.fileName, target);
}

// Decoded before anything is touched: a file that cannot be read leaves texture, slots and
// piece as they were.
editor::Bitmap TextureFiles::pictureFromFile(const QString& file, LoadTarget target) {
    editor::Bitmap picture;
    {
        const platform::BusyCursor busy;
        picture = imageio::loadPicture(file, target.transparency());
    }
    rememberFile(file, openDialog_.initialDir, saveDialog_.initialDir);
    return picture;
}

void TextureFiles::loadTextureFromFile() {
    if (std::optional<editor::Bitmap> picture = pictureFromDialog({})) {
        finishLoad({}, std::move(*picture), openDialog_.fileName);
    }
}

void TextureFiles::loadSlotFromFile(int slot) {
    if (std::optional<editor::Bitmap> picture = pictureFromDialog({slot})) {
        finishLoad({slot}, std::move(*picture), openDialog_.fileName);
    }
}

// Decoded before anything is touched: a clipboard without a usable picture leaves piece,
// texture and slots as they were.
void TextureFiles::loadFromClipboard(LoadTarget target) {
    editor::Bitmap picture;
    {
        const platform::BusyCursor busy;
        picture = imageio::pictureFromClipboard(target.transparency());
    }
    finishLoad(target, std::move(picture));
}

// The decoded picture goes to its target and becomes the piece; a texture's preview follows. A
// slot's file name goes into the stamp log with each of its stamps.
void TextureFiles::finishLoad(LoadTarget target, editor::Bitmap picture, const QString& file) {
    const platform::BusyCursor busy; // a large texture takes a while to copy and record
    if (target.isTexture()) {
        session_.loadTexture(std::move(picture));
        markUnchanged(file);
        if (c_.parquetButton->isDown()) {
            viewport_.updateParquetPreview();
        }
    } else {
        session_.loadSlot(target.slot, std::move(picture),
                          platform::fileNamePart(file).toStdString());
        flashSlotButton(target);
    }
}

// A loaded slot's button shows itself released for a moment and is left down.
void TextureFiles::flashSlotButton(LoadTarget target) {
    if (target.isTexture()) {
        return;
    }
    c_.slotButtons[target.slot]->setDown(false);
    platform::processPendingEvents();
    c_.slotButtons[target.slot]->setDown(true);
}

// Nein to the overwrite question offers the dialog again.
bool TextureFiles::saveTexture() {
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
    c_.statusLine->setText(
        widgets::StatusLine::Field::Message,
        QStringLiteral("Gespeichert: %1 (%2×%3)").arg(file).arg(t.width()).arg(t.height()));
    return true;
}

// Refuses a name that cannot be written, then asks before an existing file is replaced.
bool TextureFiles::mayWrite(const QString& file) {
    imageio::checkSaveTarget(file);
    return !imageio::pathExists(file) ||
           prompts_.confirm(QStringLiteral("Bestätigen"),
                            file + QStringLiteral("\r\nexistiert bereits. Überschreiben?"));
}

// The log of the texture as it stands goes beside the texture saved last, as NAME.stamps.json.
void TextureFiles::saveStampLog() {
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
    c_.statusLine->setText(
        widgets::StatusLine::Field::Message,
        QStringLiteral("Protokoll gespeichert: %1 (%2 Stempel)").arg(file).arg(log.stamps.size()));
}

void TextureFiles::copyTextureToClipboard() {
    imageio::copyToClipboard(session_.texture());
}

void TextureFiles::openFiles(const QStringList& files) {
    loadFilesFrom(files, {});
}

// The dialog's route without the dialog: the same loader, the same bookkeeping of folders and
// names, the same snapshot. A failure leaves texture, slots and piece as they were.
void TextureFiles::loadFile(const QString& file, LoadTarget target) {
    const QString path = QFileInfo(file).absoluteFilePath();
    finishLoad(target, pictureFromFile(path, target), path);
}

// The first file goes to `first`; the rest fill the slots after it (after the texture: from
// the first slot). Each file is loaded and reported on its own, so one bad file stops none of
// the others; files beyond the last slot are named in one message.
void TextureFiles::loadFilesFrom(const QStringList& files, LoadTarget first) {
    LoadTarget target = first;
    QStringList left = files;
    while (!left.isEmpty() && target.slot < MainWindowControls::kSlotCount) {
        const QString file = left.takeFirst();
        guard([&] { loadFile(file, target); });
        ++target.slot;
    }
    if (!left.isEmpty()) {
        prompts_.warning(QStringLiteral("Es gibt nur zehn Speicherplätze; nicht geladen:\r\n") +
                         fewOf(left));
    }
}

// The texture area (the parquet preview on it included) and the slot buttons take drops;
// anything else, and the help or info shown over the texture, refuses them.
std::optional<LoadTarget> TextureFiles::dropTargetAt(const QPoint& position) const {
    for (const QWidget* w = window_.childAt(position); w != nullptr && w != &window_;
         w = w->parentWidget()) {
        if (w == c_.textureArea) {
            return LoadTarget{};
        }
        for (int k = 0; k < MainWindowControls::kSlotCount; ++k) {
            if (w == c_.slotButtons[k]) {
                return LoadTarget{k};
            }
        }
    }
    return std::nullopt;
}

void TextureFiles::dragEnter(QDragEnterEvent* event) const {
    const QMimeData* data = event->mimeData();
    if (data != nullptr && (!localFiles(*data).isEmpty() || offersPicture(*data))) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void TextureFiles::dragMove(QDragMoveEvent* event) const {
    if (dropTargetAt(event->position().toPoint())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

// Files are preferred to picture data (a browser offers both, the file only when it is local).
// The load runs once the drop has been answered, so a message box does not hold up the program
// the files came from.
void TextureFiles::drop(QDropEvent* event) {
    const std::optional<LoadTarget> target = dropTargetAt(event->position().toPoint());
    const QMimeData* data = event->mimeData();
    if (!target || data == nullptr) {
        event->ignore();
        return;
    }
    const QStringList files = localFiles(*data);
    if (!files.isEmpty()) {
        QTimer::singleShot(0, &window_, [this, files, at = *target] { loadFilesFrom(files, at); });
    } else if (offersPicture(*data)) {
        QTimer::singleShot(0, &window_, [this, picture = copyPictureData(*data), at = *target] {
            // As the clipboard routes: the dialogs' folders and proposed name stay as they were.
            guard(
                [&] { finishLoad(at, imageio::pictureFromMimeData(*picture, at.transparency())); });
        });
    } else {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}

// The texture's own file and whether it changed since it was loaded or saved: the title names
// the file and marks the change, and the window asks before such a change is lost.
void TextureFiles::markChanged() {
    if (!unsaved_) {
        unsaved_ = true;
        showTitle();
    }
}

// `file` empty: the texture came from no file (the clipboard) and has no name of its own. The
// save dialog proposes the texture's own file, or "textur.png" in the folder last used, so a
// sample piece loaded last is never one Enter away from being overwritten.
void TextureFiles::markUnchanged(const QString& file) {
    textureFile_ = file;
    saveDialog_.fileName = file.isEmpty() ? QStringLiteral("textur.png") : file;
    if (!file.isEmpty()) {
        unsaved_ = false;
    }
    showTitle();
}

void TextureFiles::showTitle() {
    if (textureFile_.isEmpty()) {
        window_.setWindowTitle(QStringLiteral("Tessarium"));
        return;
    }
    window_.setWindowTitle(platform::fileNamePart(textureFile_) +
                           QStringLiteral("[*] – Tessarium"));
    window_.setWindowModified(unsaved_);
}

// Ja saves as the button does and ends only once the texture is saved; Abbrechen stays.
bool TextureFiles::mayEnd() {
    if (!unsaved_) {
        return true;
    }
    switch (prompts_.ask(QStringLiteral("Beenden"),
                         QStringLiteral("Die Textur wurde nicht gespeichert. Vor dem Beenden "
                                        "speichern?"))) {
    case platform::Answer::Yes:
        return saveTexture();
    case platform::Answer::No:
        return true;
    case platform::Answer::Cancel:
        break;
    }
    return false;
}
