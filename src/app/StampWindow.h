#pragma once

#include "editor/fill/FillSettings.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QFormLayout;
class QPushButton;
class QSpinBox;

namespace editor {
class TextureSession;
} // namespace editor

namespace platform {
class Prompts;
} // namespace platform

// "Stempel": the settings of each stamp in four groups (Form, Farbe, Verteilung, Freistellen),
// in a small window of its own beside the main window, so the button column keeps its layout.
// Every control writes its setting into the texture model when it changes, so a running fill
// reads it at its next pass. "Standard" sets every one back to off. Nothing is kept between runs.
class StampWindow : public QWidget {
    Q_OBJECT
public:
    // The main window's keys: true when `key` was one of them and has run.
    using WindowKeys = std::function<bool(int key, Qt::KeyboardModifiers modifiers)>;

    StampWindow(editor::TextureSession& session, platform::Prompts& prompts, QWidget* parent);

    // F6: shows the window, or hides it when it shows.
    void toggle();
    // Keys with Ctrl and the F-keys go to the main window, also from one of the boxes.
    void setWindowKeys(WindowKeys keys) { windowKeys_ = std::move(keys); }

signals:
    // A setting was written into the model.
    void settingsChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QFormLayout* addGroup(const QString& title, const QString& tip);
    void addFormRows(QFormLayout* rows);
    void addColorRows(QFormLayout* rows);
    void addSpreadRows(QFormLayout* rows);
    void addWeightsRow(QFormLayout* rows);
    void addCutOutRows(QFormLayout* rows);
    void addDefaultsButton();
    QSpinBox* addStampRow(QFormLayout* rows, const QString& caption, const QString& name,
                          const QString& tip, int least, int most, int value,
                          const std::function<void(editor::StampSettings&, int)>& set);
    void scaleEdited();
    void refuseScale(QSpinBox* edited);
    void resetToDefaults();
    void writeStamp(const std::function<void(editor::StampSettings&)>& edit);
    void chooseKeyColor();
    void showKeyColor();
    void write(const std::function<void(editor::FillSettings&)>& edit);
    bool passToWindow(QKeyEvent* event);

    editor::TextureSession& session_;
    platform::Prompts& prompts_;
    WindowKeys windowKeys_;
    QCheckBox* cutOutCheck_ = nullptr;
    QPushButton* keyColorButton_ = nullptr;
    QSpinBox* scaleMinBox_ = nullptr;
    QSpinBox* scaleMaxBox_ = nullptr;
};
