#pragma once

#include <array>

class QLabel;
class QTextEdit;
class QWidget;

namespace widgets {
class BevelPanel;
class CaptionEdit;
class PanelButton;
class PictureView;
class SlotButton;
class StatusLine;
class ToggleButton;
} // namespace widgets

// The main window's control tree, in creation order; child order is stacking order. Every
// control carries its member name as objectName (slots: "slotButton01" .. "slotButton10").
struct MainWindowControls {
    static constexpr int kSlotCount = 10;

    // The button column on the right
    widgets::BevelPanel* column = nullptr;
    widgets::PanelButton* loadTextureButton = nullptr;
    std::array<widgets::SlotButton*, kSlotCount> slotButtons{};
    widgets::ToggleButton* mirrorToggle = nullptr;
    widgets::ToggleButton* rotateToggle = nullptr;
    widgets::BevelPanel* formatPanel = nullptr;
    widgets::CaptionEdit* formatEditor = nullptr;
    widgets::ToggleButton* seamlessToggle = nullptr;
    widgets::ToggleButton* copyMode = nullptr;
    widgets::ToggleButton* darkerMode = nullptr;
    widgets::ToggleButton* lighterMode = nullptr;
    widgets::PanelButton* baseColorButton = nullptr;
    widgets::PanelButton* clearButton = nullptr;
    widgets::PanelButton* stepButton = nullptr;
    widgets::BevelPanel* stepPanel = nullptr;
    widgets::CaptionEdit* stepEditor = nullptr;
    widgets::ToggleButton* randomFillButton = nullptr;
    widgets::ToggleButton* freeFillButton = nullptr;
    widgets::ToggleButton* remainingFillButton = nullptr;
    widgets::PanelButton* undoButton = nullptr;
    widgets::PanelButton* redoButton = nullptr;
    widgets::ToggleButton* parquetButton = nullptr;
    widgets::PanelButton* copyButton = nullptr;
    widgets::PanelButton* saveButton = nullptr;
    widgets::PanelButton* infoButton = nullptr;
    widgets::ToggleButton* helpButton = nullptr;
    widgets::PanelButton* endButton = nullptr;

    // The display on the left
    widgets::BevelPanel* display = nullptr;
    widgets::BevelPanel* textureArea = nullptr;
    widgets::PictureView* textureImage = nullptr;
    widgets::PictureView* pieceImage = nullptr;
    widgets::PictureView* parquetImage = nullptr;
    QTextEdit* helpViewer = nullptr;
    widgets::BevelPanel* infoPanel = nullptr;
    QLabel* infoLabel = nullptr;

    // Below both, added to the window's area: zoom, pointer, fill progress, last save
    widgets::StatusLine* statusLine = nullptr;

    void createControls(QWidget* window);

private:
    void createColumn();
    void createDisplay(QWidget* window);
};
