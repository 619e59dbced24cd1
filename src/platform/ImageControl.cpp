/*
 * Shows a bitmap it only points to and hands mouse events to the callback members. changed()
 * gathers dirty areas into pending_, and flush() sends at most one update per 16 ms frame: at once
 * when a frame has passed, otherwise from a single-shot timer.
 */
#include "ImageControl.h"

#include "imageio/QtConversion.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

namespace {
constexpr int kFrameMs = 16;
// An empty bitmap, so picture_ is never null before showPicture.
const editor::Bitmap kNoPicture;
} // namespace

ImageControl::ImageControl(QWidget* parent) : QWidget(parent), picture_(&kNoPicture) {
    // paintEvent covers its whole area, so Qt need not clear it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    flushTimer_.setSingleShot(true);
    connect(&flushTimer_, &QTimer::timeout, this, &ImageControl::flush);
    sinceFlush_.start();
}

void ImageControl::showPicture(const editor::Bitmap& picture) {
    // Only the address is kept; the bitmap must outlive its display here.
    picture_ = &picture;
    changed();
}

void ImageControl::changed() {
    changed(rect());
}

void ImageControl::changed(const QRect& area) {
    // A bounding rectangle clipped to the control: (0,0,10,10) and (100,100,10,10) make
    // (0,0,110,110).
    pending_ |= area.intersected(rect());
    // 5 ms after a flush the timer is set to 11 ms; a timer already running keeps its deadline.
    if (sinceFlush_.elapsed() >= kFrameMs) {
        flush();
    } else if (!flushTimer_.isActive()) {
        flushTimer_.start(kFrameMs - static_cast<int>(sinceFlush_.elapsed()));
    }
}

void ImageControl::flush() {
    flushTimer_.stop();
    if (!pending_.isEmpty()) {
        update(pending_);
    }
    pending_ = QRect();
    sinceFlush_.restart();
}

void ImageControl::fitToPicture() {
    setGeometry(0, 0, picture_->width(), picture_->height());
    changed();
}

void ImageControl::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    const QRect shown = area.intersected(QRect(0, 0, picture_->width(), picture_->height()));
    if (!shown.isEmpty()) {
        painter.drawImage(shown.topLeft(), imageio::toQImage(*picture_), shown);
    }
    // Beyond the picture the control shows its parent's face.
    const QRegion rest = QRegion(area) - shown;
    for (const QRect& r : rest) {
        painter.fillRect(r, palette().window());
    }
}

void ImageControl::mousePressEvent(QMouseEvent* event) {
    const auto button = mouseButtonOf(event->button());
    if (onMouseDown && button) {
        const QPoint p = event->position().toPoint();
        onMouseDown(this, *button, event->modifiers(), p.x(), p.y());
    }
}

void ImageControl::mouseDoubleClickEvent(QMouseEvent* event) {
    // Each click of a double click reaches onMouseDown as a press.
    mousePressEvent(event);
}

void ImageControl::mouseMoveEvent(QMouseEvent* event) {
    if (onMouseMove) {
        const QPoint p = event->position().toPoint();
        onMouseMove(this, event->modifiers(), p.x(), p.y());
    }
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
    const auto button = mouseButtonOf(event->button());
    if (onMouseUp && button) {
        const QPoint p = event->position().toPoint();
        onMouseUp(this, *button, event->modifiers(), p.x(), p.y());
    }
}

} // namespace platform
