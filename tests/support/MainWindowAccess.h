#pragma once

#include "app/MainWindow.h"
#include "controls/PanelButton.h"
#include "controls/SlotButton.h"
#include "controls/ToggleButton.h"
#include "editor/TextureSession.h"
#include "platform/Edit.h"
#include "platform/ImageControl.h"
#include "platform/Panel.h"

#include <QLabel>
#include <QTextEdit>

#include <stdexcept>
#include <string>

// The tests' view of the main window: controls by objectName, the texture model it shows, and
// the dialogs' state.
class MainWindowAccess {
public:
    explicit MainWindowAccess(MainWindow& window) : window_(window) {}

    template <typename Control = QWidget> Control* control(const QString& name) const {
        auto* found = window_.findChild<Control*>(name);
        if (!found) {
            throw std::logic_error("no control " + name.toStdString());
        }
        return found;
    }
    controls::PanelButton* button(const char* name) const {
        return control<controls::PanelButton>(QLatin1String(name));
    }
    controls::ToggleButton* toggle(const char* name) const {
        return control<controls::ToggleButton>(QLatin1String(name));
    }
    platform::Panel* panel(const char* name) const {
        return control<platform::Panel>(QLatin1String(name));
    }
    platform::Edit* editor(const char* name) const {
        return control<platform::Edit>(QLatin1String(name));
    }
    platform::ImageControl* image(const char* name) const {
        return control<platform::ImageControl>(QLatin1String(name));
    }
    QTextEdit* helpViewer() const { return control<QTextEdit>(QStringLiteral("helpViewer")); }
    QLabel* infoLabel() const { return control<QLabel>(QStringLiteral("infoLabel")); }
    // k from 0: slot k shows the caption k + 1.
    controls::SlotButton* slotButton(int k) const {
        return control<controls::SlotButton>(
            QStringLiteral("slotButton%1").arg(k + 1, 2, 10, QLatin1Char('0')));
    }

    // The texture model the window shows, and the parts of it the tests read most.
    editor::TextureSession& session() const { return window_.session(); }
    const editor::Bitmap& texture() const { return session().texture(); }
    const editor::Bitmap& piece() const { return session().piece(); }
    const editor::Bitmap& slotPicture(int k) const { return session().slot(k).picture; }
    editor::Color baseColor() const { return session().settings().base; }
    const editor::UndoRing* undoRing() const { return session().history(); }
    editor::RandomSource& random() const { return session().random(); }
    const editor::PaintCounter& paintCounter() const { return session().paintCounter(); }
    void applyBaseColor(editor::Color c) const { window_.applyBaseColor(c); }
    const platform::OpenDialog& openDialog() const { return window_.openDialog_; }
    const platform::SaveDialog& saveDialog() const { return window_.saveDialog_; }
    void resizeTextureToView() const { window_.resizeTextureToView(); }
    void restoreStartSize() const { window_.restoreStartSize(); }
    void layoutWindow() const { window_.layoutWindow(); }

    // Snapshots recorded since the ring's newest entry was `top`, when no undo came between.
    int snapshotsSince(int top) const {
        const int capacity = undoRing()->capacity();
        return (undoRing()->top() - top + capacity) % capacity;
    }

private:
    MainWindow& window_;
};
