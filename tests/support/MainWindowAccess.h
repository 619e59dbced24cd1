#pragma once

#include "app/MainWindow.h"
#include "app/SettingsBinder.h"
#include "app/TextureFiles.h"
#include "app/TextureViewport.h"
#include "app/WindowActions.h"
#include "editor/session/TextureSession.h"
#include "widgets/BevelPanel.h"
#include "widgets/CaptionEdit.h"
#include "widgets/PanelButton.h"
#include "widgets/PictureView.h"
#include "widgets/SlotButton.h"
#include "widgets/ToggleButton.h"

#include <QLabel>
#include <QTextEdit>

#include <stdexcept>
#include <string>
#include <vector>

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
    widgets::PanelButton* button(const char* name) const {
        return control<widgets::PanelButton>(QLatin1String(name));
    }
    widgets::ToggleButton* toggle(const char* name) const {
        return control<widgets::ToggleButton>(QLatin1String(name));
    }
    widgets::BevelPanel* panel(const char* name) const {
        return control<widgets::BevelPanel>(QLatin1String(name));
    }
    widgets::CaptionEdit* editor(const char* name) const {
        return control<widgets::CaptionEdit>(QLatin1String(name));
    }
    widgets::PictureView* image(const char* name) const {
        return control<widgets::PictureView>(QLatin1String(name));
    }
    QTextEdit* helpViewer() const { return control<QTextEdit>(QStringLiteral("helpViewer")); }
    QLabel* infoLabel() const { return control<QLabel>(QStringLiteral("infoLabel")); }
    // k from 0: slot k shows the caption k + 1.
    widgets::SlotButton* slotButton(int k) const {
        return control<widgets::SlotButton>(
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
    void applyBaseColor(editor::Color c) const { window_.settings_->applyBaseColor(c); }
    const platform::OpenDialog& openDialog() const { return window_.files_->openDialog(); }
    const platform::SaveDialog& saveDialog() const { return window_.files_->saveDialog(); }
    void resizeTextureToView() const { window_.settings_->resizeTextureToView(); }
    void restoreStartSize() const { window_.restoreStartSize(); }
    void layoutWindow() const { window_.layoutWindow(); }
    // The window's action table, built afresh.
    std::vector<Action> actions() const { return window_.actionRows(); }
    // The texture point under a point of the texture area.
    editor::Point texturePointAt(QPoint inArea) const {
        return window_.viewport_->texturePointAt(inArea);
    }
    // A field of the status line: "zoomField", "pointField", "fillField", "messageField".
    QString status(const char* field) const {
        return control<QLabel>(QLatin1String(field))->text();
    }

    // Snapshots recorded since the ring's newest entry was `top`, when no undo came between.
    int snapshotsSince(int top) const {
        const int capacity = undoRing()->capacity();
        return (undoRing()->top() - top + capacity) % capacity;
    }

private:
    MainWindow& window_;
};
