#include "Dialogs.h"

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

bool SaveDialog::run(Prompts& prompts) {
    return keepAnswer(prompts.saveFile({filter, defaultExt, fileName, initialDir}), fileName);
}

bool ColorDialog::run(Prompts& prompts) {
    return keepAnswer(prompts.chooseColor(color), color);
}

} // namespace platform
