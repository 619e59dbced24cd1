#include "TextureViewport.h"

#include "FillRunner.h"

#include "editor/paint/Parquet.h"
#include "widgets/BevelPanel.h"
#include "widgets/PictureView.h"
#include "widgets/StatusLine.h"
#include "widgets/ToggleButton.h"

#include <QCursor>

#include <algorithm>
#include <cmath>

namespace {
constexpr int kPanStep = 64; // screen pixels per arrow key or wheel notch
constexpr int kWheelNotch = 120;
using Field = widgets::StatusLine::Field;
} // namespace

TextureViewport::TextureViewport(editor::TextureSession& session,
                                 const MainWindowControls& controls, FillRunner& fills)
    : session_(session), c_(controls), fills_(fills) {}

// The images show the model's pictures in place, so a fill's paints need no copy.
void TextureViewport::showPictures() {
    c_.textureImage->showPicture(session_.texture());
    c_.pieceImage->showPicture(session_.piece());
    c_.parquetImage->showPicture(parquet_);
}

QSize TextureViewport::shownTextureSize() const {
    const editor::Bitmap& t = session_.texture();
    return {editor::shownLength(t.width(), view_.zoom),
            editor::shownLength(t.height(), view_.zoom)};
}

QPoint TextureViewport::viewCentre() const {
    return c_.textureArea->rect().center();
}

editor::Point TextureViewport::texturePointAt(QPoint at) const {
    const editor::Bitmap& t = session_.texture();
    return editor::texturePoint(view_, {at.x(), at.y()}, t.width(), t.height());
}

bool TextureViewport::onTexture(editor::Point p) const {
    const editor::Bitmap& texture = session_.texture();
    return p.x >= 0 && p.y >= 0 && p.x < texture.width() && p.y < texture.height();
}

bool TextureViewport::pannable() const {
    const QSize shown = shownTextureSize();
    return view_.wrap || shown.width() > c_.textureArea->width() ||
           shown.height() > c_.textureArea->height();
}

// Unwrapped, the view stays on the texture along an axis it does not fit; along one it fits,
// a zoomed texture is centred, and at 1:1 it keeps its top-left corner. Wrapped, the texture
// itself stays where it was, framed among its copies, and pans without bounds.
void TextureViewport::applyView() {
    const QSize shown = shownTextureSize();
    const QPoint origin(-view_.panX, -view_.panY);
    widgets::PictureView* image = c_.textureImage;
    if (view_.wrap && !shown.isEmpty()) {
        image->setShown(view_.zoom, QPoint(-view_.panX, -view_.panY), shown);
        image->setGeometry(c_.textureArea->rect());
    } else {
        view_.panX = placedPan(view_.panX, shown.width(), c_.textureArea->width());
        view_.panY = placedPan(view_.panY, shown.height(), c_.textureArea->height());
        const QPoint scrolled(std::max(view_.panX, 0), std::max(view_.panY, 0));
        image->setShown(view_.zoom, -scrolled, {});
        image->setGeometry(std::max(-view_.panX, 0), std::max(-view_.panY, 0),
                           shown.width() - scrolled.x(), shown.height() - scrolled.y());
    }
    if (origin != QPoint(-view_.panX, -view_.panY) || pieceLifted()) {
        image->update();
    }
    if (pieceLifted()) {
        showFloatingPiece(*pieceAt_);
    }
    showZoom();
    const QPoint pointer = c_.textureArea->mapFromGlobal(QCursor::pos());
    if (c_.textureArea->rect().contains(pointer)) {
        showPointer(pointer);
    }
}

void TextureViewport::showTexture() {
    c_.textureImage->changed();
    applyView();
    showFormatCaption();
}

// The texture control's size, which at 1:1 is the texture's unless it had no area and took the
// view's; zoomed or wrapped, the texture's own.
void TextureViewport::showFormatCaption() {
    const editor::Bitmap& t = session_.texture();
    const QSize size =
        view_ == editor::View{} ? c_.textureImage->size() : QSize(t.width(), t.height());
    c_.formatPanel->setCaption(QStringLiteral("%1x%2").arg(size.width()).arg(size.height()));
}

// A negative pan centres a texture that fits.
int TextureViewport::placedPan(int pan, int shown, int view) const {
    if (shown <= view && view_.zoom != 0) {
        return -((view - shown) / 2);
    }
    return std::clamp(pan, 0, std::max(shown - view, 0));
}

// Where the texture point under the pointer lies as a fraction of texture pixels: repeated
// wheel steps at one place keep that very point, so no rounding adds up from step to step.
QPointF TextureViewport::zoomAnchorPoint(QPoint anchor) const {
    if (zoomAnchor_ && zoomAnchor_->at == anchor && zoomAnchor_->view == view_) {
        return zoomAnchor_->point;
    }
    const double scale = std::ldexp(1.0, view_.zoom);
    return {(anchor.x() + view_.panX + 0.5) / scale, (anchor.y() + view_.panY + 0.5) / scale};
}

// The texture point under `anchor` stays under it, along each axis the texture does not fit.
void TextureViewport::zoomTo(int zoom, QPoint anchor) {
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
void TextureViewport::zoomBy(int steps) {
    const QSize shown = shownTextureSize();
    const bool whole = !view_.wrap && shown.width() <= c_.textureArea->width() &&
                       shown.height() <= c_.textureArea->height();
    zoomTo(view_.zoom + steps,
           whole ? QPoint(shown.width() / 2 - view_.panX, shown.height() / 2 - view_.panY)
                 : viewCentre());
}

void TextureViewport::zoomToFit() {
    const editor::Bitmap& t = session_.texture();
    int zoom = editor::View::kMaxZoom;
    while (zoom > editor::View::kMinZoom &&
           (editor::shownLength(t.width(), zoom) > c_.textureArea->width() ||
            editor::shownLength(t.height(), zoom) > c_.textureArea->height())) {
        --zoom;
    }
    view_.zoom = zoom;
    view_.panX = 0;
    view_.panY = 0;
    applyView();
}

void TextureViewport::panBy(int dx, int dy) {
    view_.panX += dx;
    view_.panY += dy;
    applyView();
}

void TextureViewport::toggleWrapView() {
    view_.wrap = !view_.wrap;
    c_.textureImage->setFramed(view_.wrap);
    applyView();
}

// The piece centred on the texture point under the pointer, where a drop will put it; in the
// wrapped view it shows in every repeat.
void TextureViewport::showFloatingPiece(QPoint at) {
    const editor::Bitmap& p = session_.piece();
    const editor::Point centre = texturePointAt(at);
    const QPoint topLeft(editor::viewCoordinate(centre.x - p.width() / 2, view_.panX, view_.zoom),
                         editor::viewCoordinate(centre.y - p.height() / 2, view_.panY, view_.zoom));
    widgets::PictureView* piece = c_.pieceImage;
    if (view_.wrap && !shownTextureSize().isEmpty()) {
        piece->setShown(view_.zoom, topLeft, shownTextureSize(), true);
        piece->setGeometry(c_.textureArea->rect());
    } else {
        piece->setShown(view_.zoom, QPoint(0, 0), {});
        piece->setGeometry(QRect(topLeft, piece->shownSize()));
    }
}

void TextureViewport::liftPiece(QPoint at) {
    pieceAt_ = at;
    showFloatingPiece(at);
    c_.pieceImage->changed();
    c_.pieceImage->show();
    c_.pieceImage->raise();
}

void TextureViewport::movePiece(QPoint at) {
    pieceAt_ = at;
    showFloatingPiece(at);
}

void TextureViewport::dropPiece() {
    pieceAt_.reset();
    c_.pieceImage->hide();
}

// The piece shows only while it is dragged; a new one waits hidden for the next press.
void TextureViewport::pieceReplaced() {
    c_.pieceImage->hide();
    c_.pieceImage->fitToPicture();
}

void TextureViewport::turnWheel(QPoint at, QPoint delta, Qt::KeyboardModifiers modifiers) {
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

void TextureViewport::panByKey(int key) {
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

void TextureViewport::updateParquetPreview() {
    if (!c_.parquetButton->isDown()) {
        c_.parquetImage->hide();
        return;
    }
    fills_.stop();
    const int width = c_.textureArea->width();
    const int height = c_.textureArea->height();
    c_.parquetImage->setGeometry(0, 0, width, height);
    editor::tileParquet(parquet_, session_.texture(), {width, height});
    c_.parquetImage->changed();
    c_.parquetImage->show();
}

void TextureViewport::hideParquetPreview() {
    c_.parquetButton->setDown(false);
    c_.parquetImage->hide();
}

void TextureViewport::showZoom() {
    const double percent = std::ldexp(100.0, view_.zoom);
    c_.statusLine->setText(Field::Zoom, QString::number(percent, 'g', 4).replace(u'.', u',') +
                                            QStringLiteral(" %"));
}

// The texture point under the pointer, in view coordinates; nothing beside the texture.
void TextureViewport::showPointer(QPoint at) {
    const editor::Point p = texturePointAt(at);
    c_.statusLine->setText(
        Field::Point, onTexture(p) ? QStringLiteral("x %1, y %2").arg(p.x).arg(p.y) : QString());
}
