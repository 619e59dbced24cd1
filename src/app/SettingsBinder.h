#pragma once

#include "MainWindowControls.h"

#include "editor/fill/FillSettings.h"
#include "editor/paint/Blend.h"
#include "editor/raster/Color.h"
#include "platform/Dialogs.h"

#include <QString>

class QObject;
class StampWindow;

namespace editor {
class TextureSession;
} // namespace editor

namespace platform {
class Prompts;
} // namespace platform

// The column's settings and the model's: every toggle that is a setting writes it as its state
// changes, so a fill reads it at its next pass; the base colour, the texture size and the step
// limit are written by their own controls, and the slot buttons show what a piece taken from
// them would be.
class SettingsBinder {
public:
    SettingsBinder(editor::TextureSession& session, platform::Prompts& prompts,
                   const MainWindowControls& controls);

    // `context` owns the connections; `stampWindow` reports changes to the cut-out.
    void connectTo(QObject* context, StampWindow* stampWindow);
    void writeSettings();
    editor::BlendMode blendMode() const;

    editor::Color baseColor() const;
    void applyBaseColor(editor::Color c);
    void chooseBaseColor();
    void swapBaseColorBlackWhite();
    void darkerModeClicked();
    void lighterModeClicked();

    void applyFormatEntry(const QString& text);
    void resizeTextureToView();
    void applyStepEntry(const QString& text);
    void resetStepLimit();

    void showSlot(int slot);
    void showSlots();

private:
    editor::FillKind fillKind() const;
    editor::OrientationMode orientationMode() const;
    void coupleBlendToBaseColor();
    void showStepCaption();

    editor::TextureSession& session_;
    platform::Prompts& prompts_;
    const MainWindowControls& c_;
    platform::ColorDialog colorDialog_;
};
