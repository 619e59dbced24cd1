#include "MainWindow.h"

#include "controls/PanelButton.h"
#include "controls/SlotButton.h"
#include "controls/ToggleButton.h"
#include "platform/Edit.h"
#include "platform/ImageControl.h"
#include "platform/Panel.h"

// Every handler runs under the error guard: a failure ends it and shows a message.
platform::NotifyEvent MainWindow::run(std::function<void()> operation) {
    return [this, operation](platform::Sender) { guard(operation); };
}

platform::MouseEvent MainWindow::onRightButton(std::function<void()> operation) {
    return [this, operation](platform::Sender, platform::MouseButton button, Qt::KeyboardModifiers,
                             int, int) {
        if (button == platform::MouseButton::Right) {
            guard(operation);
        }
    };
}

platform::MouseEvent MainWindow::onAnyButton(std::function<void()> operation) {
    return [this, operation](platform::Sender, platform::MouseButton, Qt::KeyboardModifiers, int,
                             int) { guard(operation); };
}

// The event table: each gesture and the operation it means. A double click arrives as a click
// followed by a double click, so a control bound to both runs both (the undo buttons step twice).
void MainWindow::bindEvents() {
    loadTextureButton->onClick = run([this] { loadTextureFromFile(); });
    loadTextureButton->onMouseUp = onRightButton([this] { loadFromClipboard({}); });
    for (int k = 0; k < kSlotCount; ++k) {
        bindSlot(k);
    }
    bindCaptionEditor(
        formatPanel, formatEditor, [this](const QString& text) { applyFormatEntry(text); },
        [this] { resizeTextureToView(); });
    darkerMode->onClick = run([this] { darkerModeClicked(); });
    lighterMode->onClick = run([this] { lighterModeClicked(); });
    baseColorButton->onClick = run([this] { chooseBaseColor(); });
    baseColorButton->onMouseDown = onRightButton([this] { swapBaseColorBlackWhite(); });
    clearButton->onClick = run([this] { clearTexture(); });
    stepButton->onClick = run([this] { takeOneStep(); });
    bindCaptionEditor(
        stepPanel, stepEditor, [this](const QString& text) { applyStepEntry(text); },
        [this] { resetStepLimit(); });
    // A click on the running fill's button sets it up and starts a second, empty run inside
    // the first one's event dispatch: that run records a snapshot, and the first run, seeing the
    // button up, ends and records another.
    randomFillButton->onClick = run([this] { startFill(editor::FillKind::Anywhere); });
    randomFillButton->onDoubleClick = run([this] { endFillAfterPendingEvents(); });
    freeFillButton->onClick =
        run([this] { startAreaFill(editor::FillKind::Free, freeFillButton); });
    remainingFillButton->onClick =
        run([this] { startAreaFill(editor::FillKind::Remaining, remainingFillButton); });
    undoButton->onClick = run([this] { undo(); });
    undoButton->onDoubleClick = run([this] { undo(); });
    redoButton->onClick = run([this] { redo(); });
    redoButton->onDoubleClick = run([this] { redo(); });
    parquetButton->onClick = run([this] { updateParquetPreview(); });
    copyButton->onClick = run([this] { copyTextureToClipboard(); });
    saveButton->onClick = run([this] { saveTexture(); });
    infoButton->onMouseDown = onAnyButton([this] { showInfo(); });
    infoButton->onMouseUp = onAnyButton([this] { infoPanel->hide(); });
    helpButton->onClick = run([this] { toggleHelp(); });
    endButton->onClick = run([this] { close(); });
    textureArea->onDoubleClick = run([this] { restoreStartSize(); });
    bindTexture();
}

void MainWindow::bindSlot(int slot) {
    slotButtons[slot]->onClick = run([this, slot] { usePieceFromSlot(slot); });
    slotButtons[slot]->onDoubleClick = run([this, slot] { loadSlotFromFile(slot); });
    slotButtons[slot]->onMouseUp = onRightButton([this, slot] { loadFromClipboard({slot}); });
}

// The format and step panels: a click opens the editor over the panel with its caption, Enter
// applies the text and closes it, Escape or a double click in the editor closes it unapplied, and a
// right click on the panel resets the value.
void MainWindow::bindCaptionEditor(platform::Panel* panel, platform::Edit* editor,
                                   std::function<void(const QString&)> apply,
                                   std::function<void()> reset) {
    panel->onClick = run([panel, editor] {
        editor->setText(panel->caption());
        editor->show();
        editor->setFocus();
        editor->selectAll();
    });
    panel->onMouseDown = onRightButton(std::move(reset));
    editor->onDoubleClick = run([editor] { editor->hide(); });
    editor->onKeyDown = [this, editor, apply](platform::Sender, int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Escape) {
            editor->hide(); // as the double click: closed, nothing applied
            key = 0;
            return;
        }
        if (key != Qt::Key_Return && key != Qt::Key_Enter) {
            return;
        }
        guard([&] {
            apply(editor->text());
            editor->hide();
            key = 0; // taken: the editor does not see it
        });
    };
}

// Left and middle buttons drag the piece; the right button picks the base colour.
void MainWindow::bindTexture() {
    textureImage->onMouseDown = [this](platform::Sender, platform::MouseButton button,
                                       Qt::KeyboardModifiers, int x,
                                       int y) { guard([&] { pressOnTexture(button, x, y); }); };
    textureImage->onMouseMove = [this](platform::Sender, Qt::KeyboardModifiers, int x, int y) {
        guard([&] { dragOverTexture(x, y); });
    };
    textureImage->onMouseUp = [this](platform::Sender, platform::MouseButton, Qt::KeyboardModifiers,
                                     int x, int y) { guard([&] { releaseOnTexture(x, y); }); };
}
