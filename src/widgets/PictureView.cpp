/*
 * Draws a borrowed picture at a power-of-two zoom, once or tiled every period, and batches repaint
 * requests into one bounding box that is flushed at most once per frame. Below 1:1 it paints a
 * shrunk copy. A whole-picture change or a zoom change rebuilds that copy; a partial change only
 * marks 64-pixel tiles, which are re-shrunk at the next paint. Pointer events pass out as signals
 * for the left, right and middle buttons only.
 */
#include "PictureView.h"

#include "PointerButton.h"
#include "editor/paint/Shrink.h"
#include "frontend/ViewMapping.h"
#include "imageio/common/QtConversion.h"

#include <QMouseEvent>
#include <QPainter>

namespace widgets {

namespace {
// Length of one frame; a flush waits until at least this many milliseconds have passed since the
// last one.
constexpr int kFrameMs = 16;
// Shrinking refreshes these squares of the picture; a multiple of every block size.
constexpr int kShrinkTile = 64;
// Empty placeholder, so picture_ can be dereferenced before any picture is shown.
const editor::Bitmap kNoPicture;

// With floorMod giving a remainder in [0, b), this rounds toward minus infinity; floorDiv(-1, 4)
// is (-1 - 3) / 4 = -1, where plain division gives 0.
int floorDiv(int a, int b) {
    return (a - editor::floorMod(a, b)) / b;
}
} // namespace

// Opaque painting is the default because showsAlpha_ and seeThrough_ both start false.
PictureView::PictureView(QWidget* parent) : QWidget(parent), picture_(&kNoPicture) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    flushTimer_.setSingleShot(true);
    connect(&flushTimer_, &QTimer::timeout, this, &PictureView::flush);
    // Started here so that the first schedule() has an elapsed time to compare.
    sinceFlush_.start();
}

void PictureView::showPicture(const editor::Bitmap& picture) {
    picture_ = &picture;
    changed();
}

// The whole picture may have changed, so the shrunk copy is rebuilt in full rather than tile by
// tile.
void PictureView::changed() {
    shrunkStale_ = true;
    schedule(rect());
}

void PictureView::changed(const QRect& area) {
    // Tiles matter only below 1:1. When a full rebuild is already due, it covers the area anyway.
    if (zoom_ < 0 && !shrunkStale_) {
        markShrunkStale(area);
    }
    schedule(shownArea(area));
}

// Grows the bounding box, clipped to the control. After 16 ms it flushes at once. Otherwise it
// sets the timer for the rest of the frame: 10 ms elapsed gives a 6 ms wait. A timer that is
// already running is left alone, so it still fires at the end of the frame.
void PictureView::schedule(const QRect& area) {
    pending_ |= area.intersected(rect());
    if (sinceFlush_.elapsed() >= kFrameMs) {
        flush();
    } else if (!flushTimer_.isActive()) {
        flushTimer_.start(kFrameMs - static_cast<int>(sinceFlush_.elapsed()));
    }
}

// Where a rectangle of the picture shows; anywhere, when the picture repeats.
QRect PictureView::shownArea(const QRect& pictureArea) const {
    if (!period_.isEmpty()) {
        return rect();
    }
    // Each picture pixel becomes a 2^zoom square; at zoom 2 the area (3, 4, 2×2) shows at origin +
    // (12, 16), size 8×8.
    if (zoom_ >= 0) {
        return QRect(origin_ + pictureArea.topLeft() * (1 << zoom_),
                     pictureArea.size() * (1 << zoom_));
    }
    // Each screen pixel covers block×block picture pixels. The end is rounded up so that partly
    // covered blocks are included: with block 4, picture columns 2..5 give screen columns 0..1.
    const int block = 1 << -zoom_;
    const QPoint topLeft(floorDiv(pictureArea.left(), block), floorDiv(pictureArea.top(), block));
    const QPoint end(floorDiv(pictureArea.right() + block, block),
                     floorDiv(pictureArea.bottom() + block, block));
    return QRect(origin_ + topLeft, origin_ + end - QPoint(1, 1));
}

void PictureView::markShrunkStale(const QRect& pictureArea) {
    // Tiles are indexed only over the picture itself, so parts of the area outside it are dropped.
    const QRect a = pictureArea.intersected(QRect(0, 0, picture_->width(), picture_->height()));
    // A tile grid that does not match the current picture size cannot be indexed safely, so the
    // whole copy is marked for rebuilding instead.
    const int rows = (picture_->height() + kShrinkTile - 1) / kShrinkTile;
    if (tileColumns_ != (picture_->width() + kShrinkTile - 1) / kShrinkTile ||
        staleTiles_.size() != static_cast<std::size_t>(tileColumns_) * rows) {
        shrunkStale_ = true; // the picture changed its size unannounced
        return;
    }
    // The emptiness check keeps an area that lies wholly outside the picture from marking any
    // tile.
    for (int ty = a.top() / kShrinkTile; !a.isEmpty() && ty <= a.bottom() / kShrinkTile; ++ty) {
        for (int tx = a.left() / kShrinkTile; tx <= a.right() / kShrinkTile; ++tx) {
            staleTiles_[static_cast<std::size_t>(ty) * tileColumns_ + tx] = true;
        }
    }
}

void PictureView::flush() {
    // Stopped so that a flush made directly does not leave a timer to fire a second, empty one.
    flushTimer_.stop();
    if (!pending_.isEmpty()) {
        update(pending_);
    }
    pending_ = QRect();
    sinceFlush_.restart();
}

void PictureView::setShowsAlpha(bool showsAlpha) {
    showsAlpha_ = showsAlpha;
    // The control may promise to cover every pixel only when neither alpha nor see-through lets
    // what lies beneath show.
    setAttribute(Qt::WA_OpaquePaintEvent, !showsAlpha_ && !seeThrough_);
}

void PictureView::fitToPicture() {
    setGeometry(QRect(QPoint(0, 0), shownSize()));
    changed();
}

void PictureView::setShown(int zoom, QPoint origin, QSize period, bool seeThrough) {
    if (zoom == zoom_ && origin == origin_ && period == period_ && seeThrough == seeThrough_) {
        return;
    }
    // Only a zoom change alters the block size of the shrunk copy; a new origin or period reuses
    // it.
    shrunkStale_ = shrunkStale_ || zoom != zoom_;
    zoom_ = zoom;
    origin_ = origin;
    period_ = period;
    seeThrough_ = seeThrough;
    setAttribute(Qt::WA_OpaquePaintEvent, !showsAlpha_ && !seeThrough_);
    update();
}

QSize PictureView::shownSize() const {
    return {editor::shownLength(picture_->width(), zoom_),
            editor::shownLength(picture_->height(), zoom_)};
}

// The picture, or below 1:1 its shrunk copy brought up to date.
const editor::Bitmap& PictureView::shownPicture() {
    if (zoom_ >= 0) {
        return *picture_;
    }
    const int block = 1 << -zoom_;
    const int w = picture_->width();
    const int h = picture_->height();
    if (shrunkStale_) {
        // A full rebuild also sizes the tile grid to the picture, which markShrunkStale checks
        // against later.
        editor::shrink(shrunk_, *picture_, block);
        tileColumns_ = (w + kShrinkTile - 1) / kShrinkTile;
        staleTiles_.assign(
            static_cast<std::size_t>(tileColumns_) * ((h + kShrinkTile - 1) / kShrinkTile), false);
        shrunkStale_ = false;
        return shrunk_;
    }
    // Re-shrinks only the marked tiles. Their 64-pixel edges fall on block edges, so every tile
    // maps to whole shrunk pixels.
    for (std::size_t k = 0; k < staleTiles_.size(); ++k) {
        if (staleTiles_[k]) {
            const int x = static_cast<int>(k % tileColumns_) * kShrinkTile;
            const int y = static_cast<int>(k / tileColumns_) * kShrinkTile;
            editor::shrinkArea(shrunk_, *picture_, block, {x, y, x + kShrinkTile, y + kShrinkTile});
            staleTiles_[k] = false;
        }
    }
    return shrunk_;
}

// One copy of the picture with its top-left at `at`, only what lies in `area`.
void PictureView::drawCopy(QPainter& painter, const QImage& image, QPoint at,
                           const QRect& area) const {
    // Below 1:1 the image is already shrunk and drawn 1:1; only zoom above 0 scales it.
    const int scale = zoom_ > 0 ? 1 << zoom_ : 1;
    const QRect target = area.intersected(QRect(at, image.size() * scale));
    if (target.isEmpty()) {
        return;
    }
    // Widens the target to whole source pixels: with scale 4, a copy at x = 10 and a target
    // starting at x = 13 take source column 0, drawn from x = 10.
    const QPoint from(floorDiv(target.left() - at.x(), scale),
                      floorDiv(target.top() - at.y(), scale));
    const QPoint to(floorDiv(target.right() - at.x(), scale),
                    floorDiv(target.bottom() - at.y(), scale));
    const QRect source(from, to);
    painter.drawImage(QRect(at + from * scale, source.size() * scale), image, source);
}

void PictureView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    const editor::Bitmap& picture = shownPicture();
    const QImage image =
        showsAlpha_ ? imageio::toQImageWithAlpha(picture) : imageio::toQImage(picture);
    const QSize size = shownSize();
    if (period_.isEmpty()) {
        drawCopy(painter, image, origin_, area);
        // With a single copy, the face fills whatever the paint area holds outside that copy's
        // rectangle.
        showFaceIn(painter, QRegion(area) - QRect(origin_, size));
        return;
    }
    // Copies that leave gaps between them stand on the face; copies that touch cover it all.
    if (size != period_) {
        showFaceIn(painter, area);
    }
    // The first copy at or left of the area whose start is aligned to the origin modulo the
    // period: origin x 5, period 32 and area left 40 give 40 - 3 = 37.
    const int left = area.left() - editor::floorMod(area.left() - origin_.x(), period_.width());
    const int top = area.top() - editor::floorMod(area.top() - origin_.y(), period_.height());
    for (int y = top; y <= area.bottom(); y += period_.height()) {
        for (int x = left; x <= area.right(); x += period_.width()) {
            drawCopy(painter, image, QPoint(x, y), area);
        }
    }
    // Drawn last so the frame lies over the copy at the origin. It is drawn only when the picture
    // is repeated.
    if (framed_) {
        drawFrame(painter);
    }
}

void PictureView::setFramed(bool framed) {
    if (framed != framed_) {
        framed_ = framed;
        update();
    }
}

// Black and white dashes show on any texture.
void PictureView::drawFrame(QPainter& painter) const {
    const QSize size = shownSize();
    // Below 2 pixels the frame would leave no picture pixel inside it.
    if (size.width() < 2 || size.height() < 2) {
        return;
    }
    painter.setBrush(Qt::NoBrush);
    // The opaque background fills the gaps between the black dashes with white. A pen of width 0
    // draws one-pixel lines.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    painter.setPen(QPen(Qt::black, 0, Qt::DashLine));
    // drawRect with a one-pixel pen reaches one pixel past the rectangle's width and height, hence
    // the shrink by one.
    painter.drawRect(QRect(origin_, size).adjusted(0, 0, -1, -1));
}

// Beyond the picture the control shows its parent's face, unless it is see-through.
void PictureView::showFaceIn(QPainter& painter, const QRegion& region) const {
    if (seeThrough_) {
        return;
    }
    // A region may consist of several rectangles, for example the L-shape around a single copy.
    for (const QRect& r : region) {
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

// Every move the widget receives is reported, whether or not a button is held.
void PictureView::mouseMoveEvent(QMouseEvent* event) {
    emit moved(event->position().toPoint());
}

void PictureView::mouseReleaseEvent(QMouseEvent* event) {
    if (isPointerButton(event->button())) {
        emit released(event->button(), event->position().toPoint());
    }
}

} // namespace widgets
