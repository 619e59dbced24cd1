#pragma once

#include <array>

class QLabel;
class QTextEdit;
class QWidget;

namespace controls {
class PanelButton;
class SlotButton;
class ToggleButton;
} // namespace controls

namespace platform {
class Edit;
class ImageControl;
class Panel;
} // namespace platform

// The main window's control tree, in creation order; child order is stacking order. Every
// control carries its member name as objectName (slots: "slotButton01" .. "slotButton10").
struct MainWindowControls {
    static constexpr int kSlotCount = 10;

    // The button column on the right
    platform::Panel* column = nullptr;
    controls::PanelButton* loadTextureButton = nullptr;
    std::array<controls::SlotButton*, kSlotCount> slotButtons{};
    controls::ToggleButton* mirrorToggle = nullptr;
    controls::ToggleButton* rotateToggle = nullptr;
    platform::Panel* formatPanel = nullptr;
    platform::Edit* formatEditor = nullptr;
    controls::ToggleButton* seamlessToggle = nullptr;
    controls::ToggleButton* copyMode = nullptr;
    controls::ToggleButton* darkerMode = nullptr;
    controls::ToggleButton* lighterMode = nullptr;
    controls::PanelButton* baseColorButton = nullptr;
    controls::PanelButton* clearButton = nullptr;
    controls::PanelButton* stepButton = nullptr;
    platform::Panel* stepPanel = nullptr;
    platform::Edit* stepEditor = nullptr;
    controls::ToggleButton* randomFillButton = nullptr;
    controls::ToggleButton* freeFillButton = nullptr;
    controls::ToggleButton* remainingFillButton = nullptr;
    controls::PanelButton* undoButton = nullptr;
    controls::PanelButton* redoButton = nullptr;
    controls::ToggleButton* parquetButton = nullptr;
    controls::PanelButton* copyButton = nullptr;
    controls::PanelButton* saveButton = nullptr;
    controls::PanelButton* infoButton = nullptr;
    controls::ToggleButton* helpButton = nullptr;
    controls::PanelButton* endButton = nullptr;

    // The display on the left
    platform::Panel* display = nullptr;
    platform::Panel* textureArea = nullptr;
    platform::ImageControl* textureImage = nullptr;
    platform::ImageControl* pieceImage = nullptr;
    platform::ImageControl* parquetImage = nullptr;
    QTextEdit* helpViewer = nullptr;
    platform::Panel* infoPanel = nullptr;
    QLabel* infoLabel = nullptr;

    void createControls(QWidget* window);

private:
    void createColumn();
    void createDisplay(QWidget* window);
};
