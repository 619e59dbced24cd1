/*
 * Paints a group colour button's face, then draws a stored picture centred inside a margin and,
 * when FrontText is on, the caption over it. Each Paint cuts the picture to the current size, then
 * draws it, then the text, so the text always lies on top.
 */
#include "TGroupBmpButton.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>

namespace controls {

namespace {

// The picture keeps this margin to every edge of the button.
constexpr int kMargin = 5;

// Integer division truncates toward zero, so odd negatives need the extra step: -3 gives (-4)/2 =
// -2, not -1.
int floorHalf(int value) {
    return value >= 0 ? value / 2 : (value - 1) / 2;
}

} // namespace

TGroupBmpButton::TGroupBmpButton(QWidget* parent) : TGroupColorButton(parent) {}

void TGroupBmpButton::setBitmap(const editor::Bitmap* bitmap) {
    FBitmap = bitmap ? *bitmap : editor::Bitmap();
    paintNow();
}

void TGroupBmpButton::setFrontText(bool frontText) {
    if (frontText == FFrontText)
        return;
    FFrontText = frontText;
    paintNow();
}

QPoint TGroupBmpButton::frontTextOrigin(platform::Alignment alignment, QSize button, QSize text) {
    const int y = (button.height() - text.height()) / 2;
    switch (alignment) {
    case platform::Alignment::Left:
        return {2, y};
    case platform::Alignment::Right:
        return {button.width() - text.width() - 2, y};
    case platform::Alignment::Center:
        break;
    }
    // Centred case: a button 40 wide with a caption 45 wide gives floorHalf(-5) = -3.
    return {floorHalf(button.width() - text.width()), y};
}

void TGroupBmpButton::Paint(QPainter& painter) {
    TGroupColorButton::Paint(painter);
    cutBitmap();
    paintBitmap(painter);
    paintFrontText(painter);
}

// Cuts the stored picture itself (right columns, bottom rows); it is never scaled. A button
// too small for any picture area leaves the picture alone and shows none.
void TGroupBmpButton::cutBitmap() {
    if (!hasPictureArea() || FBitmap.empty())
        return;
    // The cut is permanent. With kMargin 5, a 30 by 30 button turns a 50 by 10 picture into 20 by
    // 10, and it stays 20 wide if the button later grows.
    FBitmap.setSize(std::min(FBitmap.width(), width() - 2 * kMargin),
                    std::min(FBitmap.height(), height() - 2 * kMargin));
}

bool TGroupBmpButton::hasPictureArea() const {
    return width() > 2 * kMargin && height() > 2 * kMargin;
}

void TGroupBmpButton::paintBitmap(QPainter& painter) const {
    const int w = FBitmap.width();
    const int h = FBitmap.height();
    if (!hasPictureArea() || FBitmap.empty())
        return;
    // QImage wraps FBitmap's pixels without copying, at four bytes per pixel, so the image is
    // valid only while FBitmap is unchanged, here for the one draw call.
    const QImage image(reinterpret_cast<const uchar*>(FBitmap.data()), w, h,
                       static_cast<qsizetype>(w) * 4, QImage::Format_RGB32);
    painter.drawImage(QPoint((width() - w) / 2, (height() - h) / 2), image);
}

void TGroupBmpButton::paintFrontText(QPainter& painter) const {
    if (!FFrontText || caption().isEmpty())
        return;
    const QFontMetrics metrics(font());
    const QSize text(metrics.horizontalAdvance(caption()), metrics.height());
    const QPoint origin = frontTextOrigin(alignment(), size(), text);
    painter.save();
    // The clip keeps text wider than the button, which frontTextOrigin may place at a negative X,
    // inside the face.
    painter.setClipRect(rect());
    painter.setPen(fontColor());
    painter.setFont(font());
    painter.drawText(QRect(origin, text), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     caption());
    painter.restore();
}

} // namespace controls
