#include "Dialogs.h"

namespace platform {

bool OpenDialog::Execute(Prompts& prompts) {
    const auto chosen = prompts.openFile({Filter, InitialDir});
    if (!chosen) {
        return false;
    }
    FileName = *chosen;
    return true;
}

bool SaveDialog::Execute(Prompts& prompts) {
    const auto chosen = prompts.saveFile({Filter, DefaultExt, FileName, InitialDir});
    if (!chosen) {
        return false;
    }
    FileName = *chosen;
    return true;
}

bool ColorDialog::Execute(Prompts& prompts) {
    const auto chosen = prompts.chooseColor(Color);
    if (!chosen) {
        return false;
    }
    Color = *chosen;
    return true;
}

} // namespace platform
