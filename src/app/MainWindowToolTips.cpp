/*
 * Gives the main window's controls their hover texts in one pass. A table pairs each control with
 * a UTF-8 text and a loop sets them. Then each status line field gets its own text, and every slot
 * button gets one shared text. The texts describe gestures and shortcuts handled elsewhere in the
 * window, so a changed binding needs its text changed here too. Every widget pointer is
 * dereferenced, so this must run only after all of them exist.
 */
#include "MainWindow.h"

#include "widgets/BevelPanel.h"
#include "widgets/CaptionEdit.h"
#include "widgets/PanelButton.h"
#include "widgets/PictureView.h"
#include "widgets/SlotButton.h"
#include "widgets/StatusLine.h"
#include "widgets/ToggleButton.h"

// Every control names what it does, its hidden gestures and its key. The help text, the info
// box, the piece under the pointer and the never shown slot pictures have none: a tooltip would
// only cover what they show.
void MainWindow::setToolTips() {
    // An unnamed struct array keeps each control beside its text, so adding a control takes one
    // line; only the loop below uses it.
    const struct {
        // Held as QWidget so buttons, panels, editors, views and the status line fit in one table;
        // no entry may be null when this runs.
        QWidget* control;
        // Kept as UTF-8 literals because the texts hold umlauts, ß, the middle dot and the arrow;
        // they are decoded once, in the loop.
        const char* tip;
    } tips[] = {
        {loadTextureButton, "Bild als Textur laden (Strg+O) · Rechtsklick: aus der Zwischenablage "
                            "(Strg+Umschalt+V) · Bilddatei hierher ziehen"},
        {mirrorToggle, "Füllungen spiegeln jedes Stück zufällig"},
        {rotateToggle, "Füllungen drehen und spiegeln jedes Stück zufällig"},
        {formatPanel, "Größe der Textur · Klick: ändern · Rechtsklick: Größe der Anzeige"},
        {formatEditor, "Breite oder BreitexHöhe, 0: Größe der Anzeige · Enter: übernehmen · "
                       "Doppelklick: abbrechen"},
        {seamlessToggle, "Stücke laufen über den Rand auf der anderen Seite weiter"},
        {copyMode, "Das Stück deckt die Textur"},
        {darkerMode, "Nur dunklere Punkte des Stücks setzen"},
        {lighterMode, "Nur hellere Punkte des Stücks setzen"},
        {baseColorButton, "Grundfarbe wählen · Rechtsklick: Schwarz ↔ Weiß"},
        {clearButton, "Textur mit der Grundfarbe füllen"},
        {stepButton, "Ein Stück an eine zufällige Stelle setzen"},
        {stepPanel, "Höchstzahl der Stücke einer Füllung · Klick: ändern · Rechtsklick: "
                    "unbegrenzt (oo)"},
        {stepEditor, "Zahl der Stücke · Enter: übernehmen · Doppelklick: abbrechen"},
        {randomFillButton, "Stücke zufällig setzen · nochmals Klick, Doppelklick oder Esc: "
                           "beenden · Freistellen: Fenster Stempel (F6)"},
        {freeFillButton, "Stücke nur auf Stellen in der Grundfarbe setzen · Esc: beenden · "
                         "Freistellen: Fenster Stempel (F6)"},
        {remainingFillButton, "Jede Stelle in der Grundfarbe der Reihe nach füllen · Esc: "
                              "beenden · Freistellen: Fenster Stempel (F6)"},
        {undoButton, "Einen Schritt zurück (Strg+Z) · Doppelklick: zwei Schritte"},
        {redoButton, "Einen Schritt vorwärts (Strg+Y) · Doppelklick: zwei Schritte"},
        {parquetButton, "Textur gekachelt zeigen (F5)"},
        {copyButton, "Textur in die Zwischenablage kopieren (Strg+Umschalt+C)"},
        {saveButton, "Textur speichern (Strg+S); Strg+Alt+S legt das Stempelprotokoll "
                     "NAME.stamps.json daneben"},
        {infoButton, "Gedrückt halten: Angaben zum Programm"},
        {helpButton, "Hilfe zeigen oder ausblenden (F1)"},
        {endButton, "Tessarium beenden · fragt vorher, wenn die Textur nicht gespeichert ist"},
        {textureArea, "Doppelklick: Fenster auf Startgröße · Bilddatei hierher ziehen: als "
                      "Textur laden"},
        {textureImage, "Ziehen: Stück setzen · Doppelklick: zweimal setzen · Rechtsklick: "
                       "Grundfarbe aufnehmen · Bilddatei hierher ziehen: als Textur laden · "
                       "Strg+Plus (Strg+=)/Strg+Minus/Strg+Mausrad: Zoom · Strg+0: 1:1 · "
                       "Strg+9: einpassen · Pfeiltasten, Mausrad (Umschalt+Mausrad seitwärts), "
                       "mittlere Maustaste: verschieben · W: Rundum-Anzeige, die Textur selbst "
                       "gerahmt · Strg+Umschalt+O: um die Hälfte versetzen"},
        {parquetImage, "Parkett-Anzeige · F5: ausblenden"},
        {statusLine, "Zoom, Punkt unter dem Mauszeiger, Fortschritt einer Füllung, letzte "
                     "Speicherung"},
    };
    for (const auto& entry : tips) {
        // fromUtf8 decodes those characters; a Latin-1 conversion would garble them.
        entry.control->setToolTip(QString::fromUtf8(entry.tip));
    }
    using Field = widgets::StatusLine::Field;
    // Besides its own tooltip from the table, the status line gets a text for each of its fields;
    // the zoom keys named here must match the texture view's tip.
    statusLine->setFieldToolTip(Field::Zoom, QStringLiteral("Zoom · Strg+Plus, Strg+Minus, "
                                                            "Strg+Mausrad · Strg+0: 1:1 · "
                                                            "Strg+9: einpassen"));
    statusLine->setFieldToolTip(Field::Point,
                                QStringLiteral("Punkt der Textur unter dem Mauszeiger"));
    // The free share is what showFillProgress counts: texture pixels matching the base colour
    // within the stamp tolerance, over the whole area.
    statusLine->setFieldToolTip(Field::Fill, QStringLiteral("Laufende Füllung: gesetzte Stempel "
                                                            "und freie Fläche (Grundfarbe)"));
    statusLine->setFieldToolTip(Field::Message,
                                QStringLiteral("Was zuletzt gespeichert wurde (Strg+S, "
                                               "Strg+Alt+S)"));
    // Every slot button gets the same text, since slots differ only in their picture; they are set
    // apart from the table because they come as a collection.
    for (widgets::SlotButton* slot : slotButtons) {
        slot->setToolTip(QStringLiteral("Klick: Stück wählen, an Füllungen teilnehmen · "
                                        "Doppelklick: Bild laden · Rechtsklick: aus der "
                                        "Zwischenablage · Bilddateien hierher ziehen"));
    }
}
