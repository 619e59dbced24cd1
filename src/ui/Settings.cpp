/*
 * Handlers of TftMain for the settings panels. pFmt and pStp show their values as captions; a
 * click opens an edit field over the panel, Enter applies the text, and a double click closes the
 * field. The base colour is chosen in a dialog or toggled by right click. bMin and bMax are kept
 * consistent with the base colour in both directions. Other handlers clear the texture to the base
 * colour, show the help text, show the info panel while the mouse is held, and close the window.
 */
#include "app/TftMain.h"

#include "controls/TColorButton.h"
#include "controls/TGroupColorButton.h"
#include "editor/EditorText.h"
#include "editor/SizeLimit.h"
#include "help/RichText.h"
#include "platform/Edit.h"
#include "platform/ImageControl.h"
#include "platform/Panel.h"
#include "platform/Prompts.h"

#include <QLabel>
#include <QTextEdit>

namespace {

bool isEnter(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The edit starts with the caption, fully selected, so typing replaces it.
void openEditor(platform::Panel* panel, platform::Edit* edit) {
    edit->setText(panel->caption());
    edit->show();
    edit->setFocus();
    edit->selectAll();
}

} // namespace

void TftMain::resizeTexture(Sender sender, int width, int height) {
    texture().setSize(width, height);
    showTexture();
    // The sender is neither bUdo nor bRdo, so the resized texture is pushed as an undo state.
    bUndoRedo(sender);
}

void TftMain::pFmtClick(Sender) {
    openEditor(pFmt, eFmt);
}

void TftMain::pFmtMouseDown(Sender, MouseButton button, Shift, int, int) {
    if (button == MouseButton::Right) {
        // A right click sizes the texture to the visible area rBld.
        resizeTexture(pFmt, rBld->width(), rBld->height());
    }
}

void TftMain::eFmtDblClick(Sender) {
    eFmt->hide();
}

void TftMain::eFmtKeyDown(Sender, int& key, Shift) {
    if (!isEnter(key)) {
        return;
    }
    // parseSizeEntry decides: apply the given size, take the view's size, refuse the entry, or
    // leave the size unchanged.
    const editor::SizeDecision decision = editor::parseSizeEntry(eFmt->text().toStdString());
    switch (decision.verdict) {
    case editor::SizeVerdict::Apply:
        resizeTexture(eFmt, decision.size.width, decision.size.height);
        break;
    case editor::SizeVerdict::ViewSize:
        resizeTexture(eFmt, rBld->width(), rBld->height());
        break;
    case editor::SizeVerdict::Refused:
        prompts().warning(
            QStringLiteral("Ungültige Größe. Erlaubt sind 1 bis %1 Pixel je Seite und "
                           "höchstens %2 Megapixel.")
                .arg(editor::kMaxSide)
                .arg(editor::kMaxPixels / (1024 * 1024)));
        break;
    case editor::SizeVerdict::Unchanged:
        break;
    }
    eFmt->hide();
    // Setting the key to 0 marks Enter as used.
    key = 0;
}

void TftMain::pStpClick(Sender) {
    openEditor(pStp, eStp);
}

void TftMain::pStpMouseDown(Sender, MouseButton button, Shift, int, int) {
    if (button == MouseButton::Right) {
        // "oo" means no step limit, since bSetClick reads it as 0.
        pStp->setCaption(QStringLiteral("oo"));
    }
}

void TftMain::eStpDblClick(Sender) {
    eStp->hide();
}

void TftMain::eStpKeyDown(Sender, int& key, Shift) {
    if (!isEnter(key)) {
        return;
    }
    const int n = editor::strToIntDef(eStp->text().toStdString(), 0);
    // Any number below 1, or text that is no number, becomes "oo".
    pStp->setCaption(n < 1 ? QStringLiteral("oo") : QString::number(n));
    eStp->hide();
    key = 0;
}

void TftMain::coupleBlendToBaseColor() {
    // On a white base, a lighter blend is switched to darker; on a black base, darker is switched
    // to lighter.
    if (baseColor() == editor::clWhite && bMax->Down()) {
        bMin->setDown(true);
    }
    if (baseColor() == editor::clBlack && bMin->Down()) {
        bMax->setDown(true);
    }
}

void TftMain::bColClick(Sender) {
    dCol.Color = baseColor();
    if (!dCol.Execute(prompts())) {
        return;
    }
    applyBaseColor(dCol.Color);
    coupleBlendToBaseColor();
}

void TftMain::bColMouseDown(Sender, MouseButton button, Shift, int, int) {
    if (button != MouseButton::Right) {
        return;
    }
    editor::Color c = baseColor();
    if (c == editor::clBlack || c == editor::clWhite) {
        // Black and white swap. Any other colour goes to white at luminance 128 or more and to
        // black otherwise; for example, luminance 200 gives white.
        c = editor::clWhite - c;
    }
    applyBaseColor(editor::luminance(c) >= 128 ? editor::clWhite : editor::clBlack);
    coupleBlendToBaseColor();
}

void TftMain::bMaxClick(Sender) {
    // Pressing bMax on a white base turns the base black; bMinClick turns a black base white.
    if (bMax->Down() && baseColor() == editor::clWhite) {
        applyBaseColor(editor::clBlack);
    }
}

void TftMain::bMinClick(Sender) {
    if (bMin->Down() && baseColor() == editor::clBlack) {
        applyBaseColor(editor::clWhite);
    }
}

void TftMain::bDelClick(Sender) {
    bTst->setDown(false);
    iTst->hide();
    editor::Bitmap& tex = texture();
    tex.setBrushColor(baseColor());
    tex.fillRect({0, 0, tex.width(), tex.height()});
    iBld->changed();
    // bDel is neither bUdo nor bRdo, so the cleared texture is pushed as an undo state.
    bUndoRedo(bDel);
}

void TftMain::bHlpClick(Sender) {
    if (!bHlp->Down()) {
        eHlp->hide();
        return;
    }
    QString path;
    // helpDocumentExists fills `path` when the file is found.
    if (!helpDocumentExists(path)) {
        prompts().warning(QStringLiteral("Hilfe-Datei 'Tessarium.rtf' nicht vorhanden!"));
        return;
    }
    help::loadRichTextFile(*eHlp->document(), path);
    // The load leaves the viewer's cursor behind the text, and the first showing scrolls to it.
    eHlp->moveCursor(QTextCursor::Start);
    eHlp->show();
    eHlp->raise();
}

void TftMain::bInfMouseDown(Sender, MouseButton, Shift, int, int) {
    const QString text = lInf->text();
    const qsizetype p = text.indexOf(QStringLiteral(" (c) "));
    if (p >= 0) {
        // Replaces the first " (c) " with a line break and "©". For example, "Tessarium (c) X"
        // becomes "Tessarium", a break, then "© X". Later presses find nothing to replace.
        lInf->setText(text.left(p) + QStringLiteral("\r\n©") + text.mid(p + 4));
    }
    pInf->show();
    pInf->raise();
}

void TftMain::bInfMouseUp(Sender, MouseButton, Shift, int, int) {
    // The info panel shows only while the mouse is held on bInf.
    pInf->hide();
}

void TftMain::bEndClick(Sender) {
    close();
}
