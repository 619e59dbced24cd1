#include "HelpPane.h"

#include "errors/UserFacingError.h"
#include "help/HelpDocument.h"
#include "help/RichText.h"
#include "platform/Prompts.h"
#include "widgets/BevelPanel.h"
#include "widgets/ToggleButton.h"

#include <QLabel>
#include <QTextEdit>

HelpPane::HelpPane(platform::Prompts& prompts, const MainWindowControls& controls)
    : prompts_(prompts), c_(controls) {}

void HelpPane::loadHelpDocument() {
    const QString path = help::findHelpDocument();
    if (path.isEmpty()) {
        return;
    }
    try {
        help::loadRichTextFile(*c_.helpViewer->document(), path);
        reportedFailure_.clear();
    } catch (const errors::UserFacingError&) {
        const QString failure = help::fileState(path);
        if (failure == reportedFailure_) {
            return;
        }
        reportedFailure_ = failure;
        throw;
    }
}

void HelpPane::toggleHelp() {
    if (!c_.helpButton->isDown()) {
        c_.helpViewer->hide();
        return;
    }
    reportedFailure_.clear(); // asked again: a failure is reported again
    if (help::findHelpDocument().isEmpty()) {
        prompts_.warning(QStringLiteral("Hilfe-Datei 'Tessarium.rtf' nicht vorhanden!"));
        return;
    }
    loadHelpDocument();
    // The load leaves the viewer's cursor behind the text, and the first showing scrolls to it.
    c_.helpViewer->moveCursor(QTextCursor::Start);
    c_.helpViewer->show();
    c_.helpViewer->raise();
}

// The first showing puts the copyright sign on a line of its own.
void HelpPane::showInfo() {
    const QString text = c_.infoLabel->text();
    const qsizetype p = text.indexOf(QStringLiteral(" (c) "));
    if (p >= 0) {
        c_.infoLabel->setText(text.left(p) + QStringLiteral("\r\n©") + text.mid(p + 4));
    }
    c_.infoPanel->show();
    c_.infoPanel->raise();
}

void HelpPane::hideInfo() {
    c_.infoPanel->hide();
}
