#pragma once

#include "MainWindowControls.h"

#include "editor/raster/Bitmap.h"
#include "imageio/facade/Alpha.h"
#include "platform/Dialogs.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QPoint;
class QWidget;
class TextureViewport;

namespace editor {
class TextureSession;
} // namespace editor

namespace platform {
class Prompts;
} // namespace platform

// Where a loaded picture goes: the texture, or one of the slots.
struct LoadTarget {
    static constexpr int kTexture = -1;
    int slot = kTexture;
    bool isTexture() const { return slot < 0; }
    // The texture stays opaque; a slot keeps the picture's transparency.
    imageio::Transparency transparency() const {
        return isTexture() ? imageio::Transparency::OverWhite : imageio::Transparency::Keep;
    }
};

// The texture's files: the dialogs, loading, saving, the clipboard, drops and files named on
// the command line, and the texture's own file with its unsaved changes, which the window's
// title shows.
class TextureFiles {
public:
    // Stamps one log keeps (Ctrl+Alt+S): a fill left running must not eat the memory.
    static constexpr int kStampLogLimit = 1'000'000;

    TextureFiles(QWidget& window, editor::TextureSession& session, platform::Prompts& prompts,
                 const MainWindowControls& controls, TextureViewport& viewport);

    void loadTextureFromFile();
    void loadSlotFromFile(int slot);
    void loadFromClipboard(LoadTarget target);
    // False when nothing was saved: the dialog was cancelled, or every name met a Nein.
    bool saveTexture();
    // The stamp log beside the texture saved last (Ctrl+Alt+S).
    void saveStampLog();
    void copyTextureToClipboard();

    // Files named on the command line: the first becomes the texture, the rest go into the
    // slots in order; a file that fails is reported and the others still load.
    void openFiles(const QStringList& files);
    // --seed, for the stamp log.
    void setSeed(std::uint64_t seed) { seed_ = seed; }

    void dragEnter(QDragEnterEvent* event) const;
    void dragMove(QDragMoveEvent* event) const;
    void drop(QDropEvent* event);

    void markChanged();
    void markUnchanged(const QString& file);
    // At start-up: the empty texture is nothing to save.
    void forgetChanges() { unsaved_ = false; }
    // Asks first while the texture holds unsaved changes; true when the window may close.
    bool mayEnd();

    const platform::OpenDialog& openDialog() const { return openDialog_; }
    const platform::SaveDialog& saveDialog() const { return saveDialog_; }

private:
    void showTitle();
    void loadFile(const QString& file, LoadTarget target);
    void loadFilesFrom(const QStringList& files, LoadTarget first);
    std::optional<LoadTarget> dropTargetAt(const QPoint& position) const;
    std::optional<editor::Bitmap> pictureFromDialog(LoadTarget target);
    editor::Bitmap pictureFromFile(const QString& file, LoadTarget target);
    void finishLoad(LoadTarget target, editor::Bitmap picture, const QString& file = {});
    bool mayWrite(const QString& file);
    void flashSlotButton(LoadTarget target);
    void rememberFile(const QString& file, QString& usedFolder, QString& otherFolder);
    void guard(const std::function<void()>& operation);

    QWidget& window_;
    editor::TextureSession& session_;
    platform::Prompts& prompts_;
    const MainWindowControls& c_;
    TextureViewport& viewport_;
    platform::OpenDialog openDialog_;
    platform::SaveDialog saveDialog_;
    QString savedTexture_; // the file the texture was saved to last; empty: none yet
    QString textureFile_;  // the file the texture was loaded from or saved to last; empty: none
    bool unsaved_ = false; // the texture changed since then
    std::optional<std::uint64_t> seed_; // none: seeded by the clock
};
