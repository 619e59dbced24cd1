/*
 * Keeps the main window's setting controls and the texture session in step. connectTo wires each
 * setting toggle to writeSettings, which reads the fill kind, orientation, seamless flag and blend
 * from the buttons over the session's current settings. It also wires each slot button to whether
 * its slot takes part. Base colour, texture size and step limit have their own entry points, each
 * updating its button or caption from the session afterwards. Slot faces are redrawn from the
 * session's slot pictures whenever the stamp window reports a change, because the cut-out settings
 * shape them.
 */
#include "SettingsBinder.h"

#include "StampWindow.h"

#include "editor/paint/CutOut.h"
#include "editor/session/TextureSession.h"
#include "frontend/EditorText.h"
#include "platform/Prompts.h"
#include "widgets/BevelPanel.h"
#include "widgets/PanelButton.h"
#include "widgets/SlotButton.h"
#include "widgets/ToggleButton.h"

#include <algorithm>

SettingsBinder::SettingsBinder(editor::TextureSession& session, platform::Prompts& prompts,
                               const MainWindowControls& controls)
    : session_(session), prompts_(prompts), c_(controls) {}

// A slot's button says whether the slot takes part.
void SettingsBinder::connectTo(QObject* context, StampWindow* stampWindow) {
    // Each toggle's lambda ignores the new state and rewrites all four button-driven fields at
    // once, so it does not matter which toggle of a group fired.
    for (widgets::ToggleButton* toggle :
         {c_.mirrorToggle, c_.rotateToggle, c_.seamlessToggle, c_.copyMode, c_.darkerMode,
          c_.lighterMode, c_.freeFillButton, c_.remainingFillButton}) {
        QObject::connect(toggle, &widgets::ToggleButton::toggled, context,
                         [this] { writeSettings(); });
    }
    for (int k = 0; k < MainWindowControls::kSlotCount; ++k) {
        // `k` is captured by value, so each connection keeps its own slot index after the loop
        // ends.
        QObject::connect(c_.slotButtons[k], &widgets::ToggleButton::toggled, context,
                         [this, k](bool checked) { session_.setTakesPart(k, checked); });
    }
    // Cut-out changes alter what a piece taken from a slot looks like, so every slot face is
    // redrawn, not just one.
    QObject::connect(stampWindow, &StampWindow::settingsChanged, context, [this] { showSlots(); });
}

// The base colour has no toggle: applyBaseColor writes it.
void SettingsBinder::writeSettings() {
    // Starting from the session's own settings keeps the fields no toggle owns, such as the base
    // colour and the cut-out, as they are.
    editor::FillSettings s = session_.settings();
    s.kind = fillKind();
    s.orientation = orientationMode();
    s.seamless = c_.seamlessToggle->isChecked();
    s.blend = blendMode();
    session_.setSettings(s);
}

// Copy wins over darker. With neither checked, the result is Lighter even if the lighter button is
// also unchecked.
editor::BlendMode SettingsBinder::blendMode() const {
    if (c_.copyMode->isChecked()) {
        return editor::BlendMode::Copy;
    }
    return c_.darkerMode->isChecked() ? editor::BlendMode::Darker : editor::BlendMode::Lighter;
}

// The remaining kind wins over the free kind, mirror over rotate, as the buttons are read.
editor::FillKind SettingsBinder::fillKind() const {
    if (c_.remainingFillButton->isChecked()) {
        return editor::FillKind::Remaining;
    }
    return c_.freeFillButton->isChecked() ? editor::FillKind::Free : editor::FillKind::Anywhere;
}

editor::OrientationMode SettingsBinder::orientationMode() const {
    if (c_.mirrorToggle->isChecked()) {
        return editor::OrientationMode::Mirror;
    }
    return c_.rotateToggle->isChecked() ? editor::OrientationMode::Rotate
                                        : editor::OrientationMode::None;
}

// A view without area gives no size: the texture stays as it is.
void SettingsBinder::resizeTextureToView() {
    if (c_.textureArea->width() > 0 && c_.textureArea->height() > 0) {
        session_.resize({c_.textureArea->width(), c_.textureArea->height()});
    }
}

void SettingsBinder::applyFormatEntry(const QString& text) {
    // Only Apply carries a size. ViewSize takes the size from the texture area, Refused warns with
    // the allowed limits, and Unchanged leaves the texture alone.
    const editor::SizeDecision decision = editor::parseSizeEntry(text.toStdString());
    switch (decision.verdict) {
    case editor::SizeVerdict::Apply:
        session_.resize({decision.size.width, decision.size.height});
        break;
    case editor::SizeVerdict::ViewSize:
        resizeTextureToView();
        break;
    case editor::SizeVerdict::Refused:
        prompts_.warning(QStringLiteral("Ungültige Größe. Erlaubt sind %1.")
                             .arg(QString::fromStdString(editor::sizeLimitText())));
        break;
    case editor::SizeVerdict::Unchanged:
        break;
    }
}

void SettingsBinder::applyStepEntry(const QString& text) {
    // Text that does not parse as a number falls back to kNoStepLimit, so a cleared or garbled
    // entry removes the limit.
    session_.setStepLimit(
        editor::parseIntOr(text.toStdString(), editor::TextureSession::kNoStepLimit));
    showStepCaption();
}

void SettingsBinder::resetStepLimit() {
    session_.setStepLimit(editor::TextureSession::kNoStepLimit);
    showStepCaption();
}

void SettingsBinder::showStepCaption() {
    const int limit = session_.stepLimit();
    // The no-limit value shows as "oo" rather than its number.
    c_.stepPanel->setCaption(limit == editor::TextureSession::kNoStepLimit
                                 ? QStringLiteral("oo")
                                 : QString::number(limit));
}

editor::Rgb SettingsBinder::baseColor() const {
    return session_.settings().base;
}

// The caption stays readable on the new colour.
void SettingsBinder::applyBaseColor(editor::Rgb c) {
    editor::FillSettings s = session_.settings();
    s.base = c;
    session_.setSettings(s);
    c_.baseColorButton->setColorValue(c);
    // A luminance of 200 gives black text and one of 60 gives white, with 128 as the first value
    // that takes black.
    c_.baseColorButton->setFontColor(editor::luminance(c) >= 128 ? Qt::black : Qt::white);
}

void SettingsBinder::coupleBlendToBaseColor() {
    // blendForBase picks the mode for the current base colour. Copy leaves both buttons untouched.
    switch (editor::blendForBase(baseColor(), blendMode())) {
    case editor::BlendMode::Darker:
        c_.darkerMode->setChecked(true);
        break;
    case editor::BlendMode::Lighter:
        c_.lighterMode->setChecked(true);
        break;
    case editor::BlendMode::Copy:
        break;
    }
}

void SettingsBinder::chooseBaseColor() {
    colorDialog_.color = baseColor();
    // The dialog starts from the current base colour. Cancelling returns before anything is
    // written.
    if (!colorDialog_.run(prompts_)) {
        return;
    }
    applyBaseColor(colorDialog_.color);
    coupleBlendToBaseColor();
}

// Black and white swap; any other colour becomes the nearer of the two.
void SettingsBinder::swapBaseColorBlackWhite() {
    editor::Rgb c = baseColor();
    if (c == editor::black || c == editor::white) {
        // This swap makes the rule below keep the swapped value: black becomes white, whose
        // luminance is at least 128.
        c = c == editor::black ? editor::white : editor::black;
    }
    applyBaseColor(editor::luminance(c) >= 128 ? editor::white : editor::black);
    coupleBlendToBaseColor();
}

void SettingsBinder::lighterModeClicked() {
    // With lighter blending on a white base, the base is switched to black.
    if (c_.lighterMode->isChecked() && baseColor() == editor::white) {
        applyBaseColor(editor::black);
    }
}

void SettingsBinder::darkerModeClicked() {
    // With darker blending on a black base, the base is switched to white.
    if (c_.darkerMode->isChecked() && baseColor() == editor::black) {
        applyBaseColor(editor::white);
    }
}

// The button shows the slot's picture as a piece taken from it now would be: cut out, with its
// transparency over a checkerboard. The cut-out works on no more than the face shows and the
// widest soft edge reaches into it.
void SettingsBinder::showSlot(int slot) {
    widgets::SlotButton* button = c_.slotButtons[slot];
    editor::Bitmap& shown = button->picture();
    shown = editor::Bitmap(); // the old face goes before the copy comes
    shown = session_.slot(slot).picture;
    const editor::CutOut& cutOut = session_.stampSettings().cutOut;
    if (cutOut.on && !shown.empty()) {
        // The extra pixels let the widest soft edge reach in from beyond the face. For example, a
        // 400-pixel-wide picture on a 64-pixel button keeps 64 + reach columns.
        const int reach = editor::kMaxSoftEdge + 1;
        shown.setSize(std::min(shown.width(), button->width() + reach),
                      std::min(shown.height(), button->height() + reach));
        editor::cutOut(shown, cutOut);
    }
    // Requests a repaint so the new face is drawn.
    button->update();
}

void SettingsBinder::showSlots() {
    // Used when the cut-out settings change, since every slot's face depends on them.
    for (int k = 0; k < MainWindowControls::kSlotCount; ++k) {
        showSlot(k);
    }
}
