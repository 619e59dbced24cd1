#pragma once

#include "Prompts.h"

class QWidget;

namespace platform {

// The real dialogs, owned by the given window.
class QtPrompts : public Prompts {
public:
    // The window the dialogs belong to; set once it exists.
    void setWindow(QWidget* window) { window_ = window; }

    std::optional<QString> openFile(const OpenFileRequest& request) override;
    std::optional<QString> saveFile(const SaveFileRequest& request) override;
    std::optional<editor::Rgb> chooseColor(editor::Rgb initial) override;
    bool confirm(const QString& caption, const QString& text) override;
    Answer ask(const QString& caption, const QString& text) override;
    void warning(const QString& text) override;
    void error(const QString& text) override;

private:
    QWidget* window_ = nullptr;
};

// "Name (*.a;*.b)|*.a;*.b|Other (*.c)|*.c" as Qt's dialogs take it, each label followed by the
// patterns Qt applies: "Name (*.a;*.b) (*.a *.b);;Other (*.c) (*.c)".
QString qtNameFilters(const QString& filter);

} // namespace platform
