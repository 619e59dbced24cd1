/*
 * Lays out the main window by hand. A fixed column of buttons runs along the right edge at full
 * height, and the texture panel fills the rest. Each layout pass also sizes the help viewer over
 * the texture area and reloads the help document. setOuterSize and the double click on the texture
 * area call FormResize directly, because later steps read the new geometry before Qt would deliver
 * the resize event.
 */
#include "TftMain.h"

#include "controls/TColorButton.h"
#include "controls/TGroupBmpButton.h"
#include "controls/TGroupColorButton.h"
#include "help/RichText.h"
#include "platform/Edit.h"
#include "platform/ImageControl.h"
#include "platform/Panel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QResizeEvent>
#include <QTextEdit>

namespace {

// The column is 120 px wide, and its controls take 116 px with a 2 px margin. Rows are 24 px, tall
// rows 36 px, and slot buttons 58 px high.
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
    // The next top is taken from where the first cell actually landed, one row height below it.
    return cells.begin()->first->y() + height;
}

// The edit sits 2 px inside its panel on every side.
void fitEditInto(QWidget* edit, const QWidget* panel) {
    edit->setGeometry(2, 2, panel->width() - 4, panel->height() - 4);
}

} // namespace

void TftMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    guard([this] { FormResize(this); });
}

void TftMain::setOuterSize(int width, int height) {
    // The frame is the outer size minus the client size, so the requested outer size becomes a
    // client size.
    const QSize frame = frameGeometry().size() - size();
    resize(width - frame.width(), height - frame.height());
    // Qt delivers the resize event of a hidden or managed window later; the layout must follow
    // at once, as the next step reads it.
    FormResize(this);
}

void TftMain::layoutColumn() {
    const int half = kInner / 2;
    // With kInner at 116: copy gets 40 px, the light button 29 px and the middle button 47 px. The
    // step button gets 69 px and its field 47 px. Help gets 46 px, as does "Ende" after the 24 px
    // square info button.
    const int copyWidth = kInner * 35 / 100;
    const int lightWidth = kInner * 25 / 100;
    const int stepWidth = kInner * 3 / 5;
    const int helpWidth = (kInner - kRow) / 2;
    int top = placeRow(2, kRow, {{bLad, kInner}});
    // The ten slot buttons go in five rows of two.
    for (int k = 0; k < 10; k += 2) {
        top = placeRow(top, kSlot, {{slotButtons_[k], half}, {slotButtons_[k + 1], kInner - half}});
    }
    top = placeRow(top, kRow, {{bMir, half}, {bRot, kInner - half}});
    top = placeRow(top, kRow, {{pFmt, kInner}});
    fitEditInto(eFmt, pFmt);
    top = placeRow(top, kRow, {{bKch, kInner}});
    top =
        placeRow(top, kRow,
                 {{bCop, copyWidth}, {bMin, kInner - copyWidth - lightWidth}, {bMax, lightWidth}});
    top = placeRow(top, kRow, {{bCol, kInner}});
    top = placeRow(top, kRow, {{bDel, kInner}});
    top = placeRow(top, kRow, {{bStp, stepWidth}, {pStp, kInner - stepWidth}});
    fitEditInto(eStp, pStp);
    top = placeRow(top, kTallRow, {{bSet, kInner}});
    top = placeRow(top, kTallRow, {{bFre, kInner}});
    top = placeRow(top, kRow, {{bRst, kInner}});
    top = placeRow(top, kRow, {{bUdo, half}, {bRdo, kInner - half}});
    top = placeRow(top, kTallRow, {{bTst, kInner}});
    top = placeRow(top, kRow, {{bZab, kInner}});
    top = placeRow(top, kRow, {{bSav, kInner}});
    placeRow(top, kRow, {{bInf, kRow}, {bHlp, helpWidth}, {bEnd, kInner - helpWidth - kRow}});
}

void TftMain::FormResize(Sender) {
    pBtn->setGeometry(width() - kColumn, 0, kColumn, height());
    layoutColumn();
    pBld->setGeometry(0, 0, pBtn->x(), pBtn->height());
    rBld->setGeometry(2, 2, pBld->width() - 4, pBld->height() - 4);
    eHlp->setGeometry(rBld->geometry());
    pInf->move(pBld->width() - pInf->width() - 30, 20);
    lInf->move((pInf->width() - lInf->width()) / 2, (pInf->height() - lInf->height()) / 2);
    // An image control with no area has not been sized yet. It takes the texture area's size once,
    // and later resizes keep its own size.
    if (iBld->width() * iBld->height() == 0) {
        iBld->setBounds(0, 0, rBld->width(), rBld->height());
        showFormatCaption();
    }
    loadHelpDocument();
}

bool TftMain::helpDocumentExists(QString& path) const {
    path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Tessarium.rtf"));
    return QFileInfo::exists(path);
}

void TftMain::loadHelpDocument() {
    QString path;
    if (helpDocumentExists(path)) {
        help::loadRichTextFile(*eHlp->document(), path);
    }
}

// No change while maximized or minimized, where the window's size is not its own.
void TftMain::rBldDblClick(Sender) {
    if (isMaximized() || isMinimized()) {
        return;
    }
    const QSize frame = frameGeometry().size() - size();
    // The width changes first, so that rBld becomes 960 px wide. rBld.width is width - 124, and
    // adding 960 - rBld.width leaves it at 960. The height then ends 2 px below "Ende", read from
    // the layout the first call has just made.
    setOuterSize(width() + frame.width() - rBld->width() + 960, height() + frame.height());
    setOuterSize(width() + frame.width(),
                 height() + frame.height() - pBtn->height() + bEnd->y() + bEnd->height() + 2);
}
