#include "MainWindow.h"

#include "frontend/ViewMapping.h"
#include "widgets/BevelPanel.h"
#include "widgets/PictureView.h"

#include <QCursor>
#include <QTextEdit>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kPanStep = 64; // screen pixels per arrow key or wheel notch
constexpr int kWheelNotch = 120;
} // namespace

QSize MainWindow::shownTextureSize() const {
    const editor::Bitmap& t = session_.texture();
    return {editor::shownLength(t.width(), view_.zoom),
            editor::shownLength(t.height(), view_.zoom)};
}

QPoint MainWindow::viewCentre() const {
    return textureArea->rect().center();
}

editor::Point MainWindow::texturePointAt(QPoint at) const {
    const editor::Bitmap& t = session_.texture();
    return editor::texturePoint(view_, {at.x(), at.y()}, t.width(), t.height());
}

bool MainWindow::pannable() const {
    const QSize shown = shownTextureSize();
    return view_.wrap || shown.width() > textureArea->width() ||
           shown.height() > textureArea->height();
}

// Unwrapped, the view stays on the texture along an axis it does not fit; along one it fits,
// a zoomed texture is centred, and at 1:1 it keeps its top-left corner. Wrapped, the texture
// itself stays where it was, framed among its copies, and pans without bounds.
void MainWindow::applyView() {
    const QSize shown = shownTextureSize();
    const QPoint origin(-view_.panX, -view_.panY);
    if (view_.wrap && !shown.isEmpty()) {
        textureImage->setShown(view_.zoom, QPoint(-view_.panX, -view_.panY), shown);
        textureImage->setGeometry(textureArea->rect());
    } else {
        view_.panX = placedPan(view_.panX, shown.width(), textureArea->width());
        view_.panY = placedPan(view_.panY, shown.height(), textureArea->height());
        const QPoint scrolled(std::max(view_.panX, 0), std::max(view_.panY, 0));
        textureImage->setShown(view_.zoom, -scrolled, {});
        textureImage->setGeometry(std::max(-view_.panX, 0), std::max(-view_.panY, 0),
                                  shown.width() - scrolled.x(), shown.height() - scrolled.y());
    }
    if (origin != QPoint(-view_.panX, -view_.panY) || dragging_) {
        textureImage->update();
    }
    if (dragging_) {
        showFloatingPiece(dragFrom_);
    }
    showZoom();
    const QPoint pointer = textureArea->mapFromGlobal(QCursor::pos());
    if (textureArea->rect().contains(pointer)) {
        showPointer(pointer);
    }
}

// A negative pan centres a texture that fits.
int MainWindow::placedPan(int pan, int shown, int view) const {
    if (shown <= view && view_.zoom != 0) {
        return -((view - shown) / 2);
    }
    return std::clamp(pan, 0, std::max(shown - view, 0));
}

// Where the texture point under the pointer lies as a fraction of texture pixels: repeated
// wheel steps at one place keep that very point, so no rounding adds up from step to step.
QPointF MainWindow::zoomAnchorPoint(QPoint anchor) const {
    if (zoomAnchor_ && zoomAnchor_->at == anchor && zoomAnchor_->view == view_) {
        return zoomAnchor_->point;
    }
    const double scale = std::ldexp(1.0, view_.zoom);
    return {(anchor.x() + view_.panX + 0.5) / scale, (anchor.y() + view_.panY + 0.5) / scale};
}

// The texture point under `anchor` stays under it, along each axis the texture does not fit.
void MainWindow::zoomTo(int zoom, QPoint anchor) {
    zoom = std::clamp(zoom, editor::View::kMinZoom, editor::View::kMaxZoom);
    if (zoom == view_.zoom) {
        return;
    }
    const QPointF point = zoomAnchorPoint(anchor);
    const double scale = std::ldexp(1.0, zoom);
    view_.panX = static_cast<int>(std::lround(point.x() * scale - 0.5)) - anchor.x();
    view_.panY = static_cast<int>(std::lround(point.y() * scale - 0.5)) - anchor.y();
    view_.zoom = zoom;
    applyView();
    zoomAnchor_ = ZoomAnchor{anchor, point, view_};
}

// Keys zoom about the view's centre, or about the texture's own while all of it shows.
void MainWindow::zoomBy(int steps) {
    const QSize shown = shownTextureSize();
    const bool whole = !view_.wrap && shown.width() <= textureArea->width() &&
                       shown.height() <= textureArea->height();
    zoomTo(view_.zoom + steps,
           whole ? QPoint(shown.width() / 2 - view_.panX, shown.height() / 2 - view_.panY)
                 : viewCentre());
}

void MainWindow::zoomToFit() {
    const editor::Bitmap& t = session_.texture();
    int zoom = editor::View::kMaxZoom;
    while (zoom > editor::View::kMinZoom &&
           (editor::shownLength(t.width(), zoom) > textureArea->width() ||
            editor::shownLength(t.height(), zoom) > textureArea->height())) {
        --zoom;
    }
    view_.zoom = zoom;
    view_.panX = 0;
    view_.panY = 0;
    applyView();
}

void MainWindow::panBy(int dx, int dy) {
    view_.panX += dx;
    view_.panY += dy;
    applyView();
}

void MainWindow::toggleWrapView() {
    view_.wrap = !view_.wrap;
    textureImage->setFramed(view_.wrap);
    applyView();
}

void MainWindow::offsetByHalf() {
    session_.offsetByHalf();
}

// The piece centred on the texture point under the pointer, where a drop will put it; in the
// wrapped view it shows in every repeat.
void MainWindow::showFloatingPiece(QPoint at) {
    const editor::Bitmap& p = session_.piece();
    const editor::Point centre = texturePointAt(at);
    const QPoint topLeft(editor::viewCoordinate(centre.x - p.width() / 2, view_.panX, view_.zoom),
                         editor::viewCoordinate(centre.y - p.height() / 2, view_.panY, view_.zoom));
    if (view_.wrap && !shownTextureSize().isEmpty()) {
        pieceImage->setShown(view_.zoom, topLeft, shownTextureSize(), true);
        pieceImage->setGeometry(textureArea->rect());
    } else {
        pieceImage->setShown(view_.zoom, QPoint(0, 0), {});
        pieceImage->setGeometry(QRect(topLeft, pieceImage->shownSize()));
    }
}

// Over the texture area only: the column does not scroll, nor does the view under the preview
// or the help.
void MainWindow::wheelEvent(QWheelEvent* event) {
    const QPoint at = textureArea->mapFrom(this, event->position().toPoint());
    if (!textureArea->rect().contains(at) || parquetImage->isVisible() || helpViewer->isVisible()) {
        event->ignore();
        return;
    }
    guard([&] { turnWheel(at, event->angleDelta(), event->modifiers()); });
}

void MainWindow::turnWheel(QPoint at, QPoint delta, Qt::KeyboardModifiers modifiers) {
    const int notches = delta.y() != 0 ? delta.y() : delta.x();
    if (notches == 0) {
        return;
    }
    if (modifiers & Qt::ControlModifier) {
        zoomTo(view_.zoom + (notches > 0 ? 1 : -1), at);
    } else if ((modifiers & Qt::ShiftModifier) || delta.y() == 0) {
        panBy(-notches * kPanStep / kWheelNotch, 0);
    } else {
        panBy(0, -notches * kPanStep / kWheelNotch);
    }
}

void MainWindow::panByKey(int key) {
    switch (key) {
    case Qt::Key_Left:
        panBy(-kPanStep, 0);
        break;
    case Qt::Key_Right:
        panBy(kPanStep, 0);
        break;
    case Qt::Key_Up:
        panBy(0, -kPanStep);
        break;
    default:
        panBy(0, kPanStep);
        break;
    }
}
