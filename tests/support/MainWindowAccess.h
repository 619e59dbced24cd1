#pragma once

#include "app/MainWindow.h"
#include "controls/PanelButton.h"
#include "controls/SlotButton.h"
#include "controls/ToggleButton.h"
#include "editor/RandomSource.h"
#include "editor/UndoRing.h"
#include "platform/Edit.h"
#include "platform/ImageControl.h"
#include "platform/Panel.h"

#include <QLabel>
#include <QTextEdit>

#include <stdexcept>
#include <string>

// The tests' view of the main window: controls by objectName, and the state no control shows.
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
    platform::ImageControl* slotImage(int k) const {
        return control<platform::ImageControl>(
            QStringLiteral("slotImage%1").arg(k + 1, 2, 10, QLatin1Char('0')));
    }

    editor::Bitmap& texture() const { return window_.texture(); }
    editor::Bitmap& piece() const { return window_.piece(); }
    editor::Color baseColor() const { return window_.baseColor(); }
    void applyBaseColor(editor::Color c) const { window_.applyBaseColor(c); }
    const editor::UndoRing* undoRing() const { return window_.undoRing_.get(); }
    editor::RandomSource& random() const { return window_.random_; }
    int& paintCounter() const { return window_.paintCounter_; }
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
