#pragma once

#include "Prompts.h"

#include <QString>

namespace platform {

// The window's file dialogs keep their settings between runs of the dialog, as the load and
// save bookkeeping relies on.
class OpenDialog {
public:
    QString Filter;
    QString InitialDir;
    QString FileName;

    bool Execute(Prompts& prompts);
};

class SaveDialog {
public:
    QString Filter;
    QString DefaultExt;
    QString InitialDir;
    QString FileName;

    bool Execute(Prompts& prompts);
};

class ColorDialog {
public:
    editor::Color Color = 0;

    bool Execute(Prompts& prompts);
};

} // namespace platform
