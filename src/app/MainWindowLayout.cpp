#include "MainWindow.h"

#include "HelpPane.h"
#include "StampWindow.h"
#include "TextureViewport.h"

#include "widgets/BevelPanel.h"
#include "widgets/CaptionEdit.h"
#include "widgets/PanelButton.h"
#include "widgets/PictureView.h"
#include "widgets/SlotButton.h"
#include "widgets/StatusLine.h"
#include "widgets/ToggleButton.h"

#include <QLabel>
#include <QResizeEvent>
#include <QScreen>
#include <QTextEdit>

#include <algorithm>

namespace {

constexpr int kColumn = 120;
constexpr int kInner = kColumn - 4;
constexpr int kLeft = 2;
constexpr int kRow = 24;
constexpr int kTallRow = kRow * 3 / 2;
constexpr int kSlot = kInner / 2;

// Places one row's controls side by side from the left margin; returns the next row's top.
int placeRow(int top, int height, std::initializer_list<std::pair<QWidget*, int>> cells) {
    int left = kLeft;
    for (const auto& [control, width] : cells) {
        control->setGeometry(left, top, width, height);
        left += width;
    }
    return cells.begin()->first->y() + height;
}

void fitEditorInto(QWidget* editor, const QWidget* panel) {
    editor->setGeometry(2, 2, panel->width() - 4, panel->height() - 4);
}

} // namespace

void MainWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    guard([this] { layoutWindow(); });
}

void MainWindow::setOuterSize(int width, int height) {
    const QSize frame = frameGeometry().size() - size();
    resize(width - frame.width(), height - frame.height());
    // Qt delivers the resize event of a hidden or managed window later; the layout must follow
    // at once, as the next step reads it.
    layoutWindow();
}

void MainWindow::layoutColumn() {
    const int half = kInner / 2;
    const int copyWidth = kInner * 35 / 100;
    const int lightWidth = kInner * 25 / 100;
    const int stepWidth = kInner * 3 / 5;
    const int helpWidth = (kInner - kRow) / 2;
    int top = placeRow(2, kRow, {{loadTextureButton, kInner}});
    for (int k = 0; k < kSlotCount; k += 2) {
        top = placeRow(top, kSlot, {{slotButtons[k], half}, {slotButtons[k + 1], kInner - half}});
    }
    top = placeRow(top, kRow, {{mirrorToggle, half}, {rotateToggle, kInner - half}});
    top = placeRow(top, kRow, {{formatPanel, kInner}});
    fitEditorInto(formatEditor, formatPanel);
    top = placeRow(top, kRow, {{seamlessToggle, kInner}});
    top = placeRow(top, kRow,
                   {{copyMode, copyWidth},
                    {darkerMode, kInner - copyWidth - lightWidth},
                    {lighterMode, lightWidth}});
    top = placeRow(top, kRow, {{baseColorButton, kInner}});
    top = placeRow(top, kRow, {{clearButton, kInner}});
    top = placeRow(top, kRow, {{stepButton, stepWidth}, {stepPanel, kInner - stepWidth}});
    fitEditorInto(stepEditor, stepPanel);
    top = placeRow(top, kTallRow, {{randomFillButton, kInner}});
    top = placeRow(top, kTallRow, {{freeFillButton, kInner}});
    top = placeRow(top, kRow, {{remainingFillButton, kInner}});
    top = placeRow(top, kRow, {{undoButton, half}, {redoButton, kInner - half}});
    top = placeRow(top, kTallRow, {{parquetButton, kInner}});
    top = placeRow(top, kRow, {{copyButton, kInner}});
    top = placeRow(top, kRow, {{saveButton, kInner}});
    placeRow(top, kRow,
             {{infoButton, kRow}, {helpButton, helpWidth}, {endButton, kInner - helpWidth - kRow}});
}

// The status line lies below the window's area, which keeps its layout above it.
void MainWindow::layoutWindow() {
    const int areaHeight = std::max(height() - widgets::StatusLine::kHeight, 0);
    statusLine->setGeometry(0, areaHeight, width(), widgets::StatusLine::kHeight);
    column->setGeometry(width() - kColumn, 0, kColumn, areaHeight);
    layoutColumn();
    // A window narrower than the column, or too low, leaves the view no area, never a negative
    // one: its size is the texture size the editors and the preview take.
    display->setGeometry(0, 0, std::max(column->x(), 0), column->height());
    textureArea->setGeometry(2, 2, std::max(display->width() - 4, 0),
                             std::max(display->height() - 4, 0));
    helpViewer->setGeometry(textureArea->geometry());
    infoPanel->move(display->width() - infoPanel->width() - 30, 20);
    infoLabel->move((infoPanel->width() - infoLabel->width()) / 2,
                    (infoPanel->height() - infoLabel->height()) / 2);
    // The default view leaves the texture control alone, as its zero-area rule below expects.
    if (viewport_->view() != editor::View{}) {
        viewport_->applyView();
    }
    // A texture without area (none yet) takes the view's size.
    if (textureImage->width() * textureImage->height() == 0) {
        textureImage->setGeometry(0, 0, textureArea->width(), textureArea->height());
        viewport_->showFormatCaption();
    }
    // Last, and guarded here: the layout is complete when a failure is reported, and neither
    // start-up nor the second step of the default size is cut short by it.
    guard([this] { help_->loadHelpDocument(); });
}

// The display 960 pixels wide and the window just tall enough for the column, but no larger than
// the screen's available area, and inside it.
void MainWindow::restoreStartSize() {
    if (isMaximized() || isMinimized()) {
        return;
    }
    const QRect screenArea = screen()->availableGeometry();
    const QSize frame = frameGeometry().size() - size();
    setOuterSize(std::min(width() + frame.width() - textureArea->width() + 960, screenArea.width()),
                 height() + frame.height());
    setOuterSize(width() + frame.width(), std::min(height() + frame.height() - column->height() +
                                                       endButton->y() + endButton->height() + 2,
                                                   screenArea.height()));
    const QRect outer = frameGeometry();
    const QPoint inside(
        std::clamp(outer.left(), screenArea.left(), screenArea.right() + 1 - outer.width()),
        std::clamp(outer.top(), screenArea.top(), screenArea.bottom() + 1 - outer.height()));
    if (inside != outer.topLeft()) {
        move(inside);
    }
}

// "Stempel" first opens beside the window, right or else left, where the screen has room for
// it; else beside the column over the texture area where that leaves the texture in sight; else
// over the column at the screen's right edge. Where the user moves it, it stays.
void MainWindow::toggleStampWindow() {
    if (!stampWindow_->isVisible() && !stampWindow_->testAttribute(Qt::WA_Moved)) {
        stampWindow_->move(stampWindowPlace());
    }
    stampWindow_->toggle();
}

QPoint MainWindow::stampWindowPlace() const {
    const QRect screenArea = screen()->availableGeometry();
    const QRect outer = frameGeometry();
    const QSize frame = outer.size() - size();
    const QSize stamp = stampWindow_->sizeHint() + frame;
    const int top =
        std::max(screenArea.top(), std::min(outer.top(), screenArea.bottom() + 1 - stamp.height()));
    if (outer.right() + 1 + stamp.width() <= screenArea.right() + 1) {
        return {outer.right() + 1, top};
    }
    if (outer.left() - stamp.width() >= screenArea.left()) {
        return {outer.left() - stamp.width(), top};
    }
    const QRect texture(textureImage->mapToGlobal(QPoint(0, 0)), textureImage->size());
    const QRect besideColumn(column->mapToGlobal(QPoint(0, 0)).x() - stamp.width(), top,
                             stamp.width(), stamp.height());
    if (besideColumn.left() >= screenArea.left() && !besideColumn.intersects(texture)) {
        return besideColumn.topLeft();
    }
    return {std::max(screenArea.left(), screenArea.right() + 1 - stamp.width()), top};
}
