#include "MainWindow.h"

#include "widgets/BevelPanel.h"
#include "widgets/CaptionEdit.h"
#include "widgets/PanelButton.h"
#include "widgets/PictureView.h"
#include "widgets/SlotButton.h"
#include "widgets/ToggleButton.h"

using widgets::BevelPanel;
using widgets::CaptionEdit;
using widgets::PictureView;

// Every handler runs under the error guard: a failure ends it and shows a message.
std::function<void()> MainWindow::run(std::function<void()> operation) {
    return [this, operation] { guard(operation); };
}

std::function<void(Qt::MouseButton)> MainWindow::onRightButton(std::function<void()> operation) {
    return [this, operation](Qt::MouseButton button) {
        if (button == Qt::RightButton) {
            guard(operation);
        }
    };
}

// The event table: each gesture and the operation it means. A double click arrives as a click
// followed by a double click, so a control bound to both runs both (the undo buttons step twice).
void MainWindow::bindEvents() {
    connect(loadTextureButton, &BevelPanel::clicked, this, run([this] { loadTextureFromFile(); }));
    connect(loadTextureButton, &BevelPanel::released, this,
            onRightButton([this] { loadFromClipboard({}); }));
    for (int k = 0; k < kSlotCount; ++k) {
        bindSlot(k);
    }
    bindCaptionEditor(
        formatPanel, formatEditor, [this](const QString& text) { applyFormatEntry(text); },
        [this] { resizeTextureToView(); });
    connect(darkerMode, &BevelPanel::clicked, this, run([this] { darkerModeClicked(); }));
    connect(lighterMode, &BevelPanel::clicked, this, run([this] { lighterModeClicked(); }));
    connect(baseColorButton, &BevelPanel::clicked, this, run([this] { chooseBaseColor(); }));
    connect(baseColorButton, &BevelPanel::pressed, this,
            onRightButton([this] { swapBaseColorBlackWhite(); }));
    connect(clearButton, &BevelPanel::clicked, this, run([this] { clearTexture(); }));
    connect(stepButton, &BevelPanel::clicked, this, run([this] { takeOneStep(); }));
    bindCaptionEditor(
        stepPanel, stepEditor, [this](const QString& text) { applyStepEntry(text); },
        [this] { resetStepLimit(); });
    // A click on the running fill's button sets it up and starts a second, empty run inside
    // the first one's event dispatch: that run records a snapshot, and the first run, seeing the
    // button up, ends and records another.
    connect(randomFillButton, &BevelPanel::clicked, this,
            run([this] { startFill(editor::FillKind::Anywhere); }));
    connect(randomFillButton, &BevelPanel::doubleClicked, this,
            run([this] { endFillAfterPendingEvents(); }));
    connect(freeFillButton, &BevelPanel::clicked, this,
            run([this] { startAreaFill(editor::FillKind::Free, freeFillButton); }));
    connect(remainingFillButton, &BevelPanel::clicked, this,
            run([this] { startAreaFill(editor::FillKind::Remaining, remainingFillButton); }));
    connect(undoButton, &BevelPanel::clicked, this, run([this] { undo(); }));
    connect(undoButton, &BevelPanel::doubleClicked, this, run([this] { undo(); }));
    connect(redoButton, &BevelPanel::clicked, this, run([this] { redo(); }));
    connect(redoButton, &BevelPanel::doubleClicked, this, run([this] { redo(); }));
    connect(parquetButton, &BevelPanel::clicked, this, run([this] { updateParquetPreview(); }));
    connect(copyButton, &BevelPanel::clicked, this, run([this] { copyTextureToClipboard(); }));
    connect(saveButton, &BevelPanel::clicked, this, run([this] { saveTexture(); }));
    connect(infoButton, &BevelPanel::pressed, this, run([this] { showInfo(); }));
    connect(infoButton, &BevelPanel::released, this, run([this] { infoPanel->hide(); }));
    connect(helpButton, &BevelPanel::clicked, this, run([this] { toggleHelp(); }));
    connect(endButton, &BevelPanel::clicked, this, run([this] { close(); }));
    connect(textureArea, &BevelPanel::doubleClicked, this, run([this] { restoreStartSize(); }));
    bindTexture();
}

void MainWindow::bindSlot(int slot) {
    BevelPanel* button = slotButtons[slot];
    connect(button, &BevelPanel::clicked, this, run([this, slot] { usePieceFromSlot(slot); }));
    connect(button, &BevelPanel::doubleClicked, this,
            run([this, slot] { loadSlotFromFile(slot); }));
    connect(button, &BevelPanel::released, this,
            onRightButton([this, slot] { loadFromClipboard({slot}); }));
}

// The format and step panels: a click opens the editor over the panel with its caption, Enter
// applies the text and closes it, Escape or a double click in the editor closes it unapplied, and a
// right click on the panel resets the value. An entry that fails leaves the editor open.
void MainWindow::bindCaptionEditor(BevelPanel* panel, CaptionEdit* editor,
                                   std::function<void(const QString&)> apply,
                                   std::function<void()> reset) {
    connect(panel, &BevelPanel::clicked, this, run([panel, editor] {
                editor->setText(panel->caption());
                editor->show();
                editor->setFocus();
                editor->selectAll();
            }));
    connect(panel, &BevelPanel::pressed, this, onRightButton(std::move(reset)));
    connect(editor, &CaptionEdit::cancelled, editor, &QWidget::hide);
    connect(editor, &CaptionEdit::accepted, this, run([editor, apply] {
                apply(editor->text());
                editor->hide();
            }));
}

// Left and middle buttons drag the piece; the right button picks the base colour. Points go on
// in the view's coordinates: a centred texture does not start at the view's corner.
void MainWindow::bindTexture() {
    textureImage->setMouseTracking(true);
    const auto inView = [this](QPoint at) { return at + textureImage->pos(); };
    connect(textureImage, &PictureView::pressed, this,
            [this, inView](Qt::MouseButton button, QPoint at) {
                guard([&] { pressOnTexture(button, inView(at)); });
            });
    connect(textureImage, &PictureView::moved, this, [this, inView](QPoint at) {
        guard([&] {
            showPointer(inView(at));
            dragOverTexture(inView(at));
        });
    });
    connect(textureImage, &PictureView::released, this,
            [this, inView](Qt::MouseButton button, QPoint at) {
                guard([&] { releaseOnTexture(button, inView(at)); });
            });
}
