#include "MainWindow.h"

#include "editor/paint/Parquet.h"
#include "editor/raster/SizeLimit.h"
#include "frontend/EditorText.h"
#include "help/HelpDocument.h"
#include "platform/Prompts.h"
#include "widgets/BevelPanel.h"
#include "widgets/PanelButton.h"
#include "widgets/PictureView.h"
#include "widgets/ToggleButton.h"

#include <QLabel>
#include <QTextEdit>

// The texture control's size, which at 1:1 is the texture's unless it had no area and took the
// view's; zoomed or wrapped, the texture's own.
void MainWindow::showFormatCaption() {
    const editor::Bitmap& t = session_.texture();
    const QSize size =
        view_ == editor::View{} ? textureImage->size() : QSize(t.width(), t.height());
    formatPanel->setCaption(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
}

void MainWindow::resizeTexture(int width, int height) {
    session_.resize(width, height);
}

// A view without area gives no size: the texture stays as it is.
void MainWindow::resizeTextureToView() {
    if (textureArea->width() > 0 && textureArea->height() > 0) {
        resizeTexture(textureArea->width(), textureArea->height());
    }
}

void MainWindow::applyFormatEntry(const QString& text) {
    const editor::SizeDecision decision = editor::parseSizeEntry(text.toStdString());
    switch (decision.verdict) {
    case editor::SizeVerdict::Apply:
        resizeTexture(decision.size.width, decision.size.height);
        break;
    case editor::SizeVerdict::ViewSize:
        resizeTextureToView();
        break;
    case editor::SizeVerdict::Refused:
        prompts_.warning(QStringLiteral("Ungültige Größe. Erlaubt sind 1 bis %1 Pixel je Seite und "
                                        "höchstens %2 Megapixel.")
                             .arg(editor::kMaxSide)
                             .arg(editor::kMaxPixels / (1024 * 1024)));
        break;
    case editor::SizeVerdict::Unchanged:
        break;
    }
}

void MainWindow::applyStepEntry(const QString& text) {
    session_.setStepLimit(
        editor::parseIntOr(text.toStdString(), editor::TextureSession::kNoStepLimit));
    showStepCaption();
}

void MainWindow::resetStepLimit() {
    session_.setStepLimit(editor::TextureSession::kNoStepLimit);
    showStepCaption();
}

void MainWindow::showStepCaption() {
    const int limit = session_.stepLimit();
    stepPanel->setCaption(limit == editor::TextureSession::kNoStepLimit ? QStringLiteral("oo")
                                                                        : QString::number(limit));
}

editor::Color MainWindow::baseColor() const {
    return session_.settings().base;
}

// The caption stays readable on the new colour.
void MainWindow::applyBaseColor(editor::Color c) {
    editor::FillSettings s = session_.settings();
    s.base = c;
    session_.setSettings(s);
    baseColorButton->setColorValue(c);
    baseColorButton->setFontColor(editor::luminance(c) >= 128 ? Qt::black : Qt::white);
}

void MainWindow::coupleBlendToBaseColor() {
    switch (editor::blendForBase(baseColor(), blendMode())) {
    case editor::BlendMode::Darker:
        darkerMode->setDown(true);
        break;
    case editor::BlendMode::Lighter:
        lighterMode->setDown(true);
        break;
    case editor::BlendMode::Copy:
        break;
    }
}

void MainWindow::chooseBaseColor() {
    colorDialog_.color = baseColor();
    if (!colorDialog_.run(prompts_)) {
        return;
    }
    applyBaseColor(colorDialog_.color);
    coupleBlendToBaseColor();
}

// Black and white swap; any other colour becomes the nearer of the two.
void MainWindow::swapBaseColorBlackWhite() {
    editor::Color c = baseColor();
    if (c == editor::black || c == editor::white) {
        c = editor::white - c;
    }
    applyBaseColor(editor::luminance(c) >= 128 ? editor::white : editor::black);
    coupleBlendToBaseColor();
}

void MainWindow::lighterModeClicked() {
    if (lighterMode->isDown() && baseColor() == editor::white) {
        applyBaseColor(editor::black);
    }
}

void MainWindow::darkerModeClicked() {
    if (darkerMode->isDown() && baseColor() == editor::black) {
        applyBaseColor(editor::white);
    }
}

void MainWindow::clearTexture() {
    parquetButton->setDown(false);
    parquetImage->hide();
    session_.clear();
}

// Shown, the preview ends a running fill.
void MainWindow::updateParquetPreview() {
    if (!parquetButton->isDown()) {
        parquetImage->hide();
        return;
    }
    randomFillButton->setDown(false);
    parquetImage->setGeometry(0, 0, textureArea->width(), textureArea->height());
    editor::tileParquet(parquet_, session_.texture(), textureArea->width(), textureArea->height());
    parquetImage->changed();
    parquetImage->show();
}

void MainWindow::toggleHelp() {
    if (!helpButton->isDown()) {
        helpViewer->hide();
        return;
    }
    reportedHelpFailure_.clear(); // asked again: a failure is reported again
    if (help::findHelpDocument().isEmpty()) {
        prompts_.warning(QStringLiteral("Hilfe-Datei 'Tessarium.rtf' nicht vorhanden!"));
        return;
    }
    loadHelpDocument();
    // The load leaves the viewer's cursor behind the text, and the first showing scrolls to it.
    helpViewer->moveCursor(QTextCursor::Start);
    helpViewer->show();
    helpViewer->raise();
}

// The first showing puts the copyright sign on a line of its own.
void MainWindow::showInfo() {
    const QString text = infoLabel->text();
    const qsizetype p = text.indexOf(QStringLiteral(" (c) "));
    if (p >= 0) {
        infoLabel->setText(text.left(p) + QStringLiteral("\r\n©") + text.mid(p + 4));
    }
    infoPanel->show();
    infoPanel->raise();
}
