/*
 * Paints a toggle button that adds a picture, centred within a 5-pixel margin, and optionally the
 * caption over it. Each paint first lets ToggleButton draw the face. It then cuts the stored
 * picture to fit the button, puts a checkerboard under it when any pixel is not fully opaque,
 * draws it, and finally draws the front text, clipped to the button.
 */
#include "SlotButton.h"

#include "imageio/common/QtConversion.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstddef>

namespace widgets {

namespace {

// The picture keeps this margin to every edge of the button.
constexpr int kMargin = 5;

// Side length of one checker square, in pixels.
constexpr int kCheckerSquare = 4;
const QColor kCheckerLight(0xFF, 0xFF, 0xFF);
const QColor kCheckerDark(0xCC, 0xCC, 0xCC);

// Halves with rounding toward minus infinity: -5 gives (-6) / 2 = -3, where -5 / 2 would give -2.
int floorHalf(int value) {
    return value >= 0 ? value / 2 : (value - 1) / 2;
}

} // namespace

SlotButton::SlotButton(QWidget* parent) : ToggleButton(parent) {}

void SlotButton::setPicture(const editor::Bitmap* picture) {
    // A null pointer empties the picture; otherwise the bitmap is copied into picture_.
    picture_ = picture ? *picture : editor::Bitmap();
    paintNow();
}

void SlotButton::setFrontText(bool frontText) {
    // An unchanged setting skips the repaint.
    if (frontText == frontText_)
        return;
    frontText_ = frontText;
    paintNow();
}

QPoint SlotButton::frontTextOrigin(Qt::Alignment alignment, QSize button, QSize text) {
    const int y = (button.height() - text.height()) / 2;
    // Left and right alignment keep the caption 2 pixels from that edge.
    if (alignment.testFlag(Qt::AlignLeft))
        return {2, y};
    if (alignment.testFlag(Qt::AlignRight))
        return {button.width() - text.width() - 2, y};
    // Centred with floorHalf: a 100-wide button and a 41-wide caption give x = 29, and a 120-wide
    // caption gives x = -10.
    return {floorHalf(button.width() - text.width()), y};
}

void SlotButton::paint(QPainter& painter) {
    // Order sets stacking: face first, then picture, then the caption on top.
    ToggleButton::paint(painter);
    cutPicture();
    paintPicture(painter);
    paintFrontText(painter);
}

// Cuts the stored picture itself (right columns, bottom rows); it is never scaled. A button
// too small for any picture area leaves the picture alone and shows none.
void SlotButton::cutPicture() {
    if (!hasPictureArea() || picture_.empty())
        return;
    // The cut changes picture_ itself, so a later, larger button does not get the lost columns
    // back: a 64×64 picture on a 60×40 button becomes 50×30.
    picture_.setSize(std::min(picture_.width(), width() - 2 * kMargin),
                     std::min(picture_.height(), height() - 2 * kMargin));
}

bool SlotButton::hasPictureArea() const {
    return width() > 2 * kMargin && height() > 2 * kMargin;
}

void SlotButton::paintPicture(QPainter& painter) const {
    const int w = picture_.width();
    const int h = picture_.height();
    if (!hasPictureArea() || picture_.empty())
        return;
    const QImage image = imageio::toQImageWithAlpha(picture_);
    // Centred in the button, with integer division rounding down.
    const QRect area(QPoint((width() - w) / 2, (height() - h) / 2), QSize(w, h));
    // Takes the top byte of each pixel as alpha, so any pixel whose top byte is below 0xFF brings
    // the checkerboard.
    if (hasTransparency()) {
        paintCheckerboard(painter, area);
    }
    painter.drawImage(area.topLeft(), image);
}

bool SlotButton::hasTransparency() const {
    const std::size_t count = std::size_t(picture_.width()) * std::size_t(picture_.height());
    return std::any_of(picture_.data(), picture_.data() + count,
                       [](editor::Bitmap::Pixel p) { return (p >> 24) != 0xFF; });
}

// Light squares under a picture's transparent pixels, so a cut-out shows on the button.
void SlotButton::paintCheckerboard(QPainter& painter, const QRect& area) const {
    painter.save();
    painter.setClipRect(area);
    painter.fillRect(area, kCheckerLight);
    // Odd rows shift their dark squares by one square, so the dark squares alternate.
    for (int y = area.top(); y <= area.bottom(); y += kCheckerSquare) {
        const int row = (y - area.top()) / kCheckerSquare;
        for (int x = area.left() + (row % 2) * kCheckerSquare; x <= area.right();
             x += 2 * kCheckerSquare) {
            painter.fillRect(x, y, kCheckerSquare, kCheckerSquare, kCheckerDark);
        }
    }
    // Restores the pen and clip, so later painting is not limited to the picture area.
    painter.restore();
}

void SlotButton::paintFrontText(QPainter& painter) const {
    if (!frontText_ || caption().isEmpty())
        return;
    const QFontMetrics metrics(font());
    const QSize text(metrics.horizontalAdvance(caption()), metrics.height());
    const QPoint origin = frontTextOrigin(alignment(), size(), text);
    painter.save();
    // Clipped to the button, so a caption wider than the button is cut at its edges.
    painter.setClipRect(rect());
    painter.setPen(fontColor());
    painter.setFont(font());
    painter.drawText(QRect(origin, text), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     caption());
    painter.restore();
}

} // namespace widgets
