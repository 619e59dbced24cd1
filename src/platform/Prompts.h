#pragma once

#include "editor/raster/Color.h"

#include <QString>

#include <optional>

namespace platform {

struct OpenFileRequest {
    QString filter; // "Name (*.a;*.b)|*.a;*.b" entries, as the dialogs keep them
    QString initialDir;
};

struct SaveFileRequest {
    QString filter;
    QString defaultExt;
    QString fileName;
    QString initialDir;
};

// The answer to a question that may also be called off.
enum class Answer { Yes, No, Cancel };

// Every modal dialog goes through here, so tests answer them with a script.
class Prompts {
public:
    virtual ~Prompts() = default;

    // The chosen full path, or nothing when cancelled.
    virtual std::optional<QString> openFile(const OpenFileRequest& request) = 0;
    virtual std::optional<QString> saveFile(const SaveFileRequest& request) = 0;
    virtual std::optional<editor::Color> chooseColor(editor::Color initial) = 0;
    // A question with the buttons "&Ja" and "&Nein" (the default); true for Ja.
    virtual bool confirm(const QString& caption, const QString& text) = 0;
    // A question with the buttons "&Ja" (the default), "&Nein" and "Abbrechen" (also Escape).
    virtual Answer ask(const QString& caption, const QString& text) = 0;
    virtual void warning(const QString& text) = 0;
    virtual void error(const QString& text) = 0;
};

} // namespace platform
