#include "MainWindow.h"

#include "platform/FilePaths.h"
#include "platform/Prompts.h"

// The texture's own file and whether it changed since it was loaded or saved: the title names
// the file and marks the change, and the window asks before such a change is lost.
void MainWindow::markChanged() {
    if (!unsaved_) {
        unsaved_ = true;
        showTitle();
    }
}

// `file` empty: the texture came from no file (the clipboard) and has no name of its own. The
// save dialog proposes the texture's own file, or "textur.png" in the folder last used, so a
// sample piece loaded last is never one Enter away from being overwritten.
void MainWindow::markUnchanged(const QString& file) {
    textureFile_ = file;
    saveDialog_.fileName = file.isEmpty() ? QStringLiteral("textur.png") : file;
    if (!file.isEmpty()) {
        unsaved_ = false;
    }
    showTitle();
}

void MainWindow::showTitle() {
    if (textureFile_.isEmpty()) {
        setWindowTitle(QStringLiteral("Tessarium"));
        return;
    }
    setWindowTitle(platform::fileNamePart(textureFile_) + QStringLiteral("[*] – Tessarium"));
    setWindowModified(unsaved_);
}

// Ja saves as the button does and ends only once the texture is saved; Abbrechen stays.
bool MainWindow::mayEnd() {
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
