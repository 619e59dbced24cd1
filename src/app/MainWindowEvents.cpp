#include "MainWindow.h"

#include "controls/PanelButton.h"
#include "controls/SlotButton.h"
#include "controls/ToggleButton.h"
#include "platform/Edit.h"
#include "platform/ImageControl.h"
#include "platform/Panel.h"

using platform::Edit;
using platform::ImageControl;
using platform::Panel;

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
    connect(loadTextureButton, &Panel::clicked, this, run([this] { loadTextureFromFile(); }));
    connect(loadTextureButton, &Panel::released, this,
            onRightButton([this] { loadFromClipboard({}); }));
    for (int k = 0; k < kSlotCount; ++k) {
        bindSlot(k);
    }
    bindCaptionEditor(
        formatPanel, formatEditor, [this](const QString& text) { applyFormatEntry(text); },
        [this] { resizeTextureToView(); });
    connect(darkerMode, &Panel::clicked, this, run([this] { darkerModeClicked(); }));
    connect(lighterMode, &Panel::clicked, this, run([this] { lighterModeClicked(); }));
    connect(baseColorButton, &Panel::clicked, this, run([this] { chooseBaseColor(); }));
    connect(baseColorButton, &Panel::pressed, this,
            onRightButton([this] { swapBaseColorBlackWhite(); }));
    connect(clearButton, &Panel::clicked, this, run([this] { clearTexture(); }));
    connect(stepButton, &Panel::clicked, this, run([this] { startFill(FillKind::OneStep); }));
    bindCaptionEditor(
        stepPanel, stepEditor, [this](const QString& text) { applyStepEntry(text); },
        [this] { stepPanel->setCaption(QStringLiteral("oo")); });
    // A click on the running fill's button sets it up and starts a second, empty run inside
    // the first one's event dispatch: that run records a snapshot, and the first run, seeing the
    // button up, ends and records another.
    connect(randomFillButton, &Panel::clicked, this, run([this] { startFill(FillKind::Random); }));
    connect(randomFillButton, &Panel::doubleClicked, this,
            run([this] { endFillAfterPendingEvents(); }));
    connect(freeFillButton, &Panel::clicked, this,
            run([this] { startAreaFill(FillKind::Free, freeFillButton); }));
    connect(remainingFillButton, &Panel::clicked, this,
            run([this] { startAreaFill(FillKind::Remaining, remainingFillButton); }));
    connect(undoButton, &Panel::clicked, this, run([this] { undo(); }));
    connect(undoButton, &Panel::doubleClicked, this, run([this] { undo(); }));
    connect(redoButton, &Panel::clicked, this, run([this] { redo(); }));
    connect(redoButton, &Panel::doubleClicked, this, run([this] { redo(); }));
    connect(parquetButton, &Panel::clicked, this, run([this] { updateParquetPreview(); }));
    connect(copyButton, &Panel::clicked, this, run([this] { copyTextureToClipboard(); }));
    connect(saveButton, &Panel::clicked, this, run([this] { saveTexture(); }));
    connect(infoButton, &Panel::pressed, this, run([this] { showInfo(); }));
    connect(infoButton, &Panel::released, this, run([this] { infoPanel->hide(); }));
    connect(helpButton, &Panel::clicked, this, run([this] { toggleHelp(); }));
    connect(endButton, &Panel::clicked, this, run([this] { close(); }));
    connect(textureArea, &Panel::doubleClicked, this, run([this] { restoreStartSize(); }));
    bindTexture();
}

void MainWindow::bindSlot(int slot) {
    Panel* button = slotButtons[slot];
    connect(button, &Panel::clicked, this, run([this, slot] { usePieceFromSlot(slot); }));
    connect(button, &Panel::doubleClicked, this, run([this, slot] { loadSlotFromFile(slot); }));
    connect(button, &Panel::released, this,
            onRightButton([this, slot] { loadFromClipboard({slot}); }));
}

// The format and step panels: a click opens the editor over the panel with its caption, Enter
// applies the text and closes it, Escape or a double click in the editor closes it unapplied, and a
// right click on the panel resets the value. An entry that fails leaves the editor open.
void MainWindow::bindCaptionEditor(Panel* panel, Edit* editor,
                                   std::function<void(const QString&)> apply,
                                   std::function<void()> reset) {
    connect(panel, &Panel::clicked, this, run([panel, editor] {
                editor->setText(panel->caption());
                editor->show();
                editor->setFocus();
                editor->selectAll();
            }));
    connect(panel, &Panel::pressed, this, onRightButton(std::move(reset)));
    connect(editor, &Edit::cancelled, editor, &QWidget::hide);
    connect(editor, &Edit::accepted, this, run([editor, apply] {
                apply(editor->text());
                editor->hide();
            }));
}

// Left and middle buttons drag the piece; the right button picks the base colour.
void MainWindow::bindTexture() {
    connect(textureImage, &ImageControl::pressed, this, [this](Qt::MouseButton button, QPoint at) {
        guard([&] { pressOnTexture(button, at.x(), at.y()); });
    });
    connect(textureImage, &ImageControl::moved, this,
            [this](QPoint at) { guard([&] { dragOverTexture(at.x(), at.y()); }); });
    connect(textureImage, &ImageControl::released, this, [this](Qt::MouseButton, QPoint at) {
        guard([&] { releaseOnTexture(at.x(), at.y()); });
    });
}
