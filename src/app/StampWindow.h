#pragma once

#include "editor/FillSettings.h"

#include <QWidget>

#include <functional>

class QFormLayout;
class QPushButton;

namespace editor {
class TextureSession;
} // namespace editor

namespace platform {
class Prompts;
} // namespace platform

// "Stempel": the settings of each stamp, one row per setting, in a small window of its own
// beside the main window, so the button column keeps its layout. Every control writes its
// setting into the texture model when it changes, so a running fill reads it at its next pass.
// Nothing is kept between runs.
class StampWindow : public QWidget {
    Q_OBJECT
public:
    StampWindow(editor::TextureSession& session, platform::Prompts& prompts, QWidget* parent);

    // F6: shows the window, or hides it when it shows.
    void toggle();

signals:
    // A setting was written into the model.
    void settingsChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // One row per setting: its German label, its control and the control's tooltip.
    void addRow(const char* label, QWidget* control, const char* tip);
    void addCutOutRows();
    void addVariationRows();
    void addWeightsRow();
    void addStampRow(const QString& caption, const QString& name, const QString& tip, int least,
                     int most, int value,
                     const std::function<void(editor::StampSettings&, int)>& set);
    void writeStamp(const std::function<void(editor::StampSettings&)>& edit);
    void chooseKeyColor();
    void showKeyColor();
    void write(const std::function<void(editor::FillSettings&)>& edit);

    editor::TextureSession& session_;
    platform::Prompts& prompts_;
    QFormLayout* rows_;
    QPushButton* keyColorButton_ = nullptr;
};
