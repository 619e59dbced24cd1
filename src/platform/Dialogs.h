#pragma once

#include "Prompts.h"

#include <QString>

#include <optional>

namespace platform {

// The window's dialogs keep their settings between runs, as the remembered folders and the
// proposed file name rely on. run() asks through the prompts and keeps the answer; false when
// the dialog was cancelled.
struct OpenDialog {
    QString filter;
    QString initialDir;
    QString fileName;

    bool run(Prompts& prompts);
};

struct SaveDialog {
    QString filter;
    QString defaultExt;
    QString initialDir;
    QString fileName;

    bool run(Prompts& prompts);
    SaveFileRequest request() const;
};

struct ColorDialog {
    editor::Rgb color = editor::black;

    bool run(Prompts& prompts);
};

} // namespace platform
