/*
 * Builds the window's action table: one row per control, holding its caption, its tooltip and the
 * gestures and keys it answers, each paired with a closure. Each closure calls the texture session
 * or one of the collaborators (viewport, settings binder, files, fill runner, help pane).
 * actionRows can only run once those collaborators exist, because it dereferences them and its
 * closures keep references to them. bindActions hands the rows to WindowActions, which binds them
 * to the window and runs every operation through guard(). It then gives the status line's fields
 * their tooltips, since the fields have no rows of their own.
 */
#include "MainWindow.h"

#include "FillRunner.h"
#include "HelpPane.h"
#include "SettingsBinder.h"
#include "StampWindow.h"
#include "TextureFiles.h"
#include "TextureGesture.h"
#include "TextureViewport.h"
#include "WindowActions.h"

#include "widgets/BevelPanel.h"
#include "widgets/CaptionEdit.h"
#include "widgets/PanelButton.h"
#include "widgets/PictureView.h"
#include "widgets/SlotButton.h"
#include "widgets/StatusLine.h"
#include "widgets/ToggleButton.h"

using G = Gesture;

namespace {

// The modifier sets the Key rows name; kNone is for keys pressed alone, here F1, F5, F6, W, Escape
// and the arrow keys.
constexpr Qt::KeyboardModifiers kNone = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kCtrlShift = Qt::ControlModifier | Qt::ShiftModifier;
constexpr Qt::KeyboardModifiers kCtrlAlt = Qt::ControlModifier | Qt::AltModifier;

// The captions and tooltips hold non-ASCII characters such as ä, ö, ü, ß, ↔ and ·, written as
// UTF-8 in the source, so they are decoded as UTF-8 and not as Latin-1.
QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// As a click on the toggle: its down state flips first, then its operation reads it.
std::function<void()> pressToggle(widgets::ToggleButton* toggle, std::function<void()> operation) {
    // Used for F5 and F1, so the key does what a click would: the toggle's down state flips before
    // the operation runs, and the operation reads the new state. The toggle is held as a raw
    // pointer, so it must live as long as the closure.
    return [toggle, operation] {
        toggle->setDown(!toggle->isDown());
        operation();
    };
}

// The format and step panels: a click opens the editor over the panel with its caption.
std::function<void()> openEditor(widgets::BevelPanel* panel, widgets::CaptionEdit* editor) {
    // The editor starts from the panel's current caption, not from its own last text. Selecting
    // all lets the first keystroke replace it, and the focus lets Enter reach the editor.
    return [panel, editor] {
        editor->setText(panel->caption());
        editor->show();
        editor->setFocus();
        editor->selectAll();
    };
}

// Enter applies the text and closes the editor; an entry that fails leaves it open.
std::function<void()> applyEntry(widgets::CaptionEdit* editor,
                                 std::function<void(const QString&)> apply) {
    // One helper serves both the format and the step editor; what the text means (a width, WxH, 0
    // or a step count) is left entirely to the apply function.
    return [editor, apply] {
        apply(editor->text());
        editor->hide();
    };
}

} // namespace

// The window's action table: each control's caption, tooltip and every gesture and key with the
// operation it means. The tooltips name what a control does, its hidden gestures and its key; the
// help text, the info box, the piece under the pointer and the never shown slot pictures have
// none, as a tooltip would only cover what they show.
std::vector<Action> MainWindow::actionRows() {
    // Each collaborator must already exist here: the unique pointers are dereferenced at once and
    // the closures below capture these references, so the rows hold only while the collaborators
    // live.
    TextureViewport& view = *viewport_;
    SettingsBinder& settings = *settings_;
    TextureFiles& files = *files_;
    FillRunner& fills = *fills_;
    HelpPane& help = *help_;
    // A factory of closures: hide(w) returns an operation that hides w, used as the Cancel gesture
    // of both entry editors.
    const auto hide = [](QWidget* w) { return [w] { w->hide(); }; };
    // Each row is the control, its caption, its tooltip and a list of gesture or Key entries with
    // their operations; a row with an empty list, as for the mirror, rotate, seamless and copy
    // toggles, gives the control only its caption and tooltip. Zoom in is listed as Ctrl+Plus,
    // Ctrl+Shift+Plus and Ctrl+=, so it answers whether or not the keyboard needs Shift for the
    // plus sign.
    std::vector<Action> rows{
        {loadTextureButton,
         text("Textur laden"),
         text("Bild als Textur laden (Strg+O) · Rechtsklick: aus der Zwischenablage "
              "(Strg+Umschalt+V) · Bilddatei hierher ziehen"),
         {{G::Click, [&files] { files.loadTextureFromFile(); }},
          {G::RightRelease, [&files] { files.loadFromClipboard({}); }},
          {Key{Qt::Key_O, kCtrl}, [&files] { files.loadTextureFromFile(); }},
          {Key{Qt::Key_V, kCtrlShift}, [&files] { files.loadFromClipboard({}); }}}},
        {mirrorToggle, text("Spiegeln"), text("Füllungen spiegeln jedes Stück zufällig"), {}},
        {rotateToggle,
         text("Drehen"),
         text("Füllungen drehen und spiegeln jedes Stück zufällig"),
         {}},
        {formatPanel,
         text("256x256"),
         text("Größe der Textur · Klick: ändern · Rechtsklick: Größe der Anzeige"),
         {{G::Click, openEditor(formatPanel, formatEditor)},
          {G::RightPress, [&settings] { settings.resizeTextureToView(); }}}},
        {formatEditor,
         {},
         text("Breite oder BreitexHöhe, 0: Größe der Anzeige · Enter: übernehmen · "
              "Doppelklick: abbrechen"),
         {{G::Accept, applyEntry(formatEditor,
                                 [&settings](const QString& t) { settings.applyFormatEntry(t); })},
          {G::Cancel, hide(formatEditor)}}},
        {seamlessToggle,
         text("Nahtlose Textur"),
         text("Stücke laufen über den Rand auf der anderen Seite weiter"),
         {}},
        {copyMode, text("Kopie"), text("Das Stück deckt die Textur"), {}},
        {darkerMode,
         text("Dunkel"),
         text("Nur dunklere Punkte des Stücks setzen"),
         {{G::Click, [&settings] { settings.darkerModeClicked(); }}}},
        {lighterMode,
         text("Hell"),
         text("Nur hellere Punkte des Stücks setzen"),
         {{G::Click, [&settings] { settings.lighterModeClicked(); }}}},
        {baseColorButton,
         text("Grundfarbe"),
         text("Grundfarbe wählen · Rechtsklick: Schwarz ↔ Weiß"),
         {{G::Click, [&settings] { settings.chooseBaseColor(); }},
          {G::RightPress, [&settings] { settings.swapBaseColorBlackWhite(); }}}},
        {clearButton,
         text("Textur löschen"),
         text("Textur mit der Grundfarbe füllen"),
         {{G::Click,
           [this, &view] {
               // Nothing here redraws: the window repaints through the model's reports, such as
               // textureChanged and textureReplaced, after the session changes.
               view.hideParquetPreview();
               session_.clear();
           }}}},
        {stepButton,
         text("Schritte"),
         text("Ein Stück an eine zufällige Stelle setzen"),
         {{G::Click, [&fills] { fills.takeOneStep(); }}}},
        {stepPanel,
         text("oo"),
         text("Höchstzahl der Stücke einer Füllung · Klick: ändern · Rechtsklick: "
              "unbegrenzt (oo)"),
         {{G::Click, openEditor(stepPanel, stepEditor)},
          {G::RightPress, [&settings] { settings.resetStepLimit(); }}}},
        {stepEditor,
         {},
         text("Zahl der Stücke · Enter: übernehmen · Doppelklick: abbrechen"),
         {{G::Accept,
           applyEntry(stepEditor, [&settings](const QString& t) { settings.applyStepEntry(t); })},
          {G::Cancel, hide(stepEditor)}}},
        // A click on the running fill's button sets it up and starts a second, empty run inside
        // the first one's event dispatch: that run records a snapshot, and the first run, seeing
        // the button up, ends and records another.
        {randomFillButton,
         text("Zufällige Füllung"),
         text("Stücke zufällig setzen · nochmals Klick, Doppelklick oder Esc: "
              "beenden · Freistellen: Fenster Stempel (F6)"),
         {{G::Click, [&fills] { fills.start(editor::FillKind::Anywhere); }},
          {G::DoubleClick, [&fills] { fills.stopAfterPendingEvents(); }},
          {Key{Qt::Key_Escape, kNone}, [&fills] { fills.stop(); }}}},
        {freeFillButton,
         text("Freiflächen füllen"),
         text("Stücke nur auf Stellen in der Grundfarbe setzen · Esc: beenden · "
              "Freistellen: Fenster Stempel (F6)"),
         {{G::Click,
           [this, &fills] { fills.startAreaFill(editor::FillKind::Free, freeFillButton); }}}},
        {remainingFillButton,
         text("Restflächen füllen"),
         text("Jede Stelle in der Grundfarbe der Reihe nach füllen · Esc: "
              "beenden · Freistellen: Fenster Stempel (F6)"),
         {{G::Click,
           [this, &fills] {
               // Unlike the random fill's start, the two area fills hand the runner the button
               // that started them along with the fill's kind.
               fills.startAreaFill(editor::FillKind::Remaining, remainingFillButton);
           }}}},
        {undoButton,
         text("zurück"),
         text("Einen Schritt zurück (Strg+Z) · Doppelklick: zwei Schritte"),
         {{G::Click, [this] { undo(); }},
          {G::DoubleClick, [this] { undo(); }},
          {Key{Qt::Key_Z, kCtrl}, [this] { undo(); }}}},
        {redoButton,
         text("vorwärts"),
         text("Einen Schritt vorwärts (Strg+Y) · Doppelklick: zwei Schritte"),
         {{G::Click, [this] { redo(); }},
          {G::DoubleClick, [this] { redo(); }},
          {Key{Qt::Key_Y, kCtrl}, [this] { redo(); }}}},
        {parquetButton,
         text("Parkett-Anzeige"),
         text("Textur gekachelt zeigen (F5)"),
         {{G::Click, [&view] { view.updateParquetPreview(); }},
          {Key{Qt::Key_F5, kNone},
           pressToggle(parquetButton, [&view] { view.updateParquetPreview(); })}}},
        {copyButton,
         text("Zwischenablage"),
         text("Textur in die Zwischenablage kopieren (Strg+Umschalt+C)"),
         {{G::Click, [&files] { files.copyTextureToClipboard(); }},
          {Key{Qt::Key_C, kCtrlShift}, [&files] { files.copyTextureToClipboard(); }}}},
        {saveButton,
         text("Textur speichern"),
         text("Textur speichern (Strg+S); Strg+Alt+S legt das Stempelprotokoll "
              "NAME.stamps.json daneben"),
         {{G::Click, [&files] { files.saveTexture(); }},
          {Key{Qt::Key_S, kCtrl}, [&files] { files.saveTexture(); }},
          {Key{Qt::Key_S, kCtrlAlt}, [&files] { files.saveStampLog(); }}}},
        {infoButton,
         text("i"),
         text("Gedrückt halten: Angaben zum Programm"),
         {{G::Press, [&help] { help.showInfo(); }}, {G::Release, [&help] { help.hideInfo(); }}}},
        {helpButton,
         text("Hilfe"),
         text("Hilfe zeigen oder ausblenden (F1)"),
         {{G::Click, [&help] { help.toggleHelp(); }},
          {Key{Qt::Key_F1, kNone}, pressToggle(helpButton, [&help] { help.toggleHelp(); })}}},
        {endButton,
         text("Ende"),
         text("Tessarium beenden · fragt vorher, wenn die Textur nicht gespeichert ist"),
         {{G::Click, [this] { close(); }}}},
        {stampWindow_, {}, {}, {{Key{Qt::Key_F6, kNone}, [this] { toggleStampWindow(); }}}},
        {textureArea,
         {},
         text("Doppelklick: Fenster auf Startgröße · Bilddatei hierher ziehen: als "
              "Textur laden"),
         {{G::DoubleClick, [this] { restoreStartSize(); }}}},
        {textureImage,
         {},
         text("Ziehen: Stück setzen · Doppelklick: zweimal setzen · Rechtsklick: "
              "Grundfarbe aufnehmen · Bilddatei hierher ziehen: als Textur laden · "
              "Strg+Plus (Strg+=)/Strg+Minus/Strg+Mausrad: Zoom · Strg+0: 1:1 · "
              "Strg+9: einpassen · Pfeiltasten, Mausrad (Umschalt+Mausrad seitwärts), "
              "mittlere Maustaste: verschieben · W: Rundum-Anzeige, die Textur selbst "
              "gerahmt · Strg+Umschalt+O: um die Hälfte versetzen"),
         {{Key{Qt::Key_O, kCtrlShift}, [this] { session_.offsetByHalf(); }},
          {Key{Qt::Key_Plus, kCtrl}, [&view] { view.zoomBy(1); }},
          {Key{Qt::Key_Plus, kCtrlShift}, [&view] { view.zoomBy(1); }},
          {Key{Qt::Key_Equal, kCtrl}, [&view] { view.zoomBy(1); }},
          {Key{Qt::Key_Minus, kCtrl}, [&view] { view.zoomBy(-1); }},
          {Key{Qt::Key_0, kCtrl}, [&view] { view.zoomTo(0, view.viewCentre()); }},
          {Key{Qt::Key_9, kCtrl}, [&view] { view.zoomToFit(); }},
          {Key{Qt::Key_W, kNone}, [&view] { view.toggleWrapView(); }},
          {Key{Qt::Key_Left, kNone}, [&view] { view.panByKey(Qt::Key_Left); }},
          {Key{Qt::Key_Right, kNone}, [&view] { view.panByKey(Qt::Key_Right); }},
          {Key{Qt::Key_Up, kNone}, [&view] { view.panByKey(Qt::Key_Up); }},
          {Key{Qt::Key_Down, kNone}, [&view] { view.panByKey(Qt::Key_Down); }}}},
        {parquetImage, {}, text("Parkett-Anzeige · F5: ausblenden"), {}},
        {statusLine,
         {},
         text("Zoom, Punkt unter dem Mauszeiger, Fortschritt einer Füllung, letzte "
              "Speicherung"),
         {}},
    };
    // The slot rows follow the fixed rows, one per slot, each captioned with its one-based number
    // padded to two digits, so k = 0 gives "01".
    for (int k = 0; k < kSlotCount; ++k) {
        // Each closure captures k by value, so every button keeps its own slot after the loop has
        // ended; the clipboard load passes {k}, where the texture button passes {}.
        rows.push_back({slotButtons[k],
                        QStringLiteral("%1").arg(k + 1, 2, 10, QLatin1Char('0')),
                        text("Klick: Stück wählen, an Füllungen teilnehmen · Doppelklick: Bild "
                             "laden · Rechtsklick: aus der Zwischenablage · Bilddateien hierher "
                             "ziehen"),
                        {{G::Click, [this, k] { session_.usePieceFromSlot(k); }},
                         {G::DoubleClick, [&files, k] { files.loadSlotFromFile(k); }},
                         {G::RightRelease, [&files, k] { files.loadFromClipboard({k}); }}}});
    }
    // The rows are returned by value to bindActions, which hands them on to WindowActions.
    return rows;
}

// The status line's fields have tooltips of their own.
void MainWindow::bindActions() {
    // The second argument wraps every operation in guard(), so each gesture and key of the table
    // passes through the window's guard before it reaches the model or a collaborator.
    actions_ = std::make_unique<WindowActions>(
        actionRows(), [this](const std::function<void()>& operation) { guard(operation); });
    actions_->bind(this);
    using Field = widgets::StatusLine::Field;
    // The status line's fields are not controls with rows, so their tooltips are set here
    // directly; the Zoom and Message texts name the same keys as the textureImage and saveButton
    // rows.
    statusLine->setFieldToolTip(Field::Zoom, QStringLiteral("Zoom · Strg+Plus, Strg+Minus, "
                                                            "Strg+Mausrad · Strg+0: 1:1 · "
                                                            "Strg+9: einpassen"));
    statusLine->setFieldToolTip(Field::Point,
                                QStringLiteral("Punkt der Textur unter dem Mauszeiger"));
    statusLine->setFieldToolTip(Field::Fill, QStringLiteral("Laufende Füllung: gesetzte Stempel "
                                                            "und freie Fläche (Grundfarbe)"));
    statusLine->setFieldToolTip(Field::Message,
                                QStringLiteral("Was zuletzt gespeichert wurde (Strg+S, "
                                               "Strg+Alt+S)"));
}
