#include "PictureView.h"

#include "PointerButton.h"
#include "imageio/QtConversion.h"

#include <QMouseEvent>
#include <QPainter>

namespace widgets {

namespace {
constexpr int kFrameMs = 16;
const editor::Bitmap kNoPicture;
} // namespace

PictureView::PictureView(QWidget* parent) : QWidget(parent), picture_(&kNoPicture) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    flushTimer_.setSingleShot(true);
    connect(&flushTimer_, &QTimer::timeout, this, &PictureView::flush);
    sinceFlush_.start();
}

void PictureView::showPicture(const editor::Bitmap& picture) {
    picture_ = &picture;
    changed();
}

void PictureView::changed() {
    changed(rect());
}

void PictureView::changed(const QRect& area) {
    pending_ |= area.intersected(rect());
    if (sinceFlush_.elapsed() >= kFrameMs) {
        flush();
    } else if (!flushTimer_.isActive()) {
        flushTimer_.start(kFrameMs - static_cast<int>(sinceFlush_.elapsed()));
    }
}

void PictureView::flush() {
    flushTimer_.stop();
    if (!pending_.isEmpty()) {
        update(pending_);
    }
    pending_ = QRect();
    sinceFlush_.restart();
}

void PictureView::setShowsAlpha(bool showsAlpha) {
    showsAlpha_ = showsAlpha;
    setAttribute(Qt::WA_OpaquePaintEvent, !showsAlpha);
}

void PictureView::fitToPicture() {
    setGeometry(0, 0, picture_->width(), picture_->height());
    changed();
}

void PictureView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    const QRect shown = area.intersected(QRect(0, 0, picture_->width(), picture_->height()));
    if (!shown.isEmpty()) {
        const QImage image =
            showsAlpha_ ? imageio::toQImageWithAlpha(*picture_) : imageio::toQImage(*picture_);
        painter.drawImage(shown.topLeft(), image, shown);
    }
    // Beyond the picture the control shows its parent's face.
    const QRegion rest = QRegion(area) - shown;
    for (const QRect& r : rest) {
        painter.fillRect(r, palette().window());
    }
}

void PictureView::mousePressEvent(QMouseEvent* event) {
    if (isPointerButton(event->button())) {
        emit pressed(event->button(), event->position().toPoint());
    }
}

void PictureView::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void PictureView::mouseMoveEvent(QMouseEvent* event) {
    emit moved(event->position().toPoint());
}

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
    if (isPointerButton(event->button())) {
        emit released(event->button(), event->position().toPoint());
    }
}

} // namespace widgets
