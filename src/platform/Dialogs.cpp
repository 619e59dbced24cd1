#include "Dialogs.h"

#include "FilePaths.h"

#include <QFileInfo>

namespace platform {

namespace {

template <typename T> bool keepAnswer(const std::optional<T>& answer, T& kept) {
    if (answer) {
        kept = *answer;
    }
    return answer.has_value();
}

} // namespace

bool OpenDialog::run(Prompts& prompts) {
    return keepAnswer(prompts.openFile({filter, initialDir}), fileName);
}

// The dialog gets a bare name and a folder: a path in place of the name would be joined to the
// folder as if it were relative. A kept path (after a failed save) opens in its own folder, or
// in the remembered one once that folder is gone.
SaveFileRequest SaveDialog::request() const {
    const QString folder = platform::rememberedFolder(fileName);
    const bool folderUsable = !folder.isEmpty() && QFileInfo(folder).isDir();
    return {filter, defaultExt, platform::fileNamePart(fileName),
            folderUsable ? folder : initialDir};
}

bool SaveDialog::run(Prompts& prompts) {
    return keepAnswer(prompts.saveFile(request()), fileName);
}

bool ColorDialog::run(Prompts& prompts) {
    return keepAnswer(prompts.chooseColor(color), color);
}

} // namespace platform
