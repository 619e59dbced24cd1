#pragma once

#include "editor/raster/Bitmap.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace widgets {

// Shows a picture it does not own, 1:1 from its top-left corner unless told otherwise; child
// order is stacking order. Changes are collected and shown at most about 60 times a second, so a
// long fill is not held back by painting.
class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent);

    // The picture must outlive the control, or be replaced by another before it goes.
    void showPicture(const editor::Bitmap& picture);
    const editor::Bitmap& picture() const { return *picture_; }
    // Marks the whole picture or one rectangle of it for repainting.
    void changed();
    void changed(const QRect& area);

    // Off: the picture is opaque and hides what lies beneath. On: its alpha shows what lies
    // beneath the control (the floating piece over the texture).
    void setShowsAlpha(bool showsAlpha);

    // Places the control at (0, 0) with its picture's size and marks it for repainting.
    void fitToPicture();

    // Shows the picture scaled by 2^zoom, its top-left corner at `origin`, repeated every
    // `period` when that is not empty. Above 1:1 its pixels are sharp squares; below, each
    // screen pixel is the mean of the area it stands for. Beyond the picture the control shows
    // its parent's face, or nothing when `seeThrough`.
    void setShown(int zoom, QPoint origin, QSize period, bool seeThrough = false);
    // The picture's size on the screen at the current zoom.
    QSize shownSize() const;
    // While repeated: a dotted frame along the inner edge of the copy at the origin, the picture
    // itself. It covers only that copy's outermost pixels, so every other copy shows exact
    // pixels and the seams between them can still be judged.
    void setFramed(bool framed);

signals:
    // Left, right and middle button only; a double click arrives as a second press. Points are
    // in the control's coordinates.
    void pressed(Qt::MouseButton button, QPoint at);
    void moved(QPoint at);
    void released(Qt::MouseButton button, QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void schedule(const QRect& area);
    void flush();
    QRect shownArea(const QRect& pictureArea) const;
    void markShrunkStale(const QRect& pictureArea);
    const editor::Bitmap& shownPicture();
    void drawCopy(QPainter& painter, const QImage& image, QPoint at, const QRect& area) const;
    void showFaceIn(QPainter& painter, const QRegion& region) const;
    void drawFrame(QPainter& painter) const;

    const editor::Bitmap* picture_;
    bool showsAlpha_ = false;
    QRect pending_; // bounding box: cheap to grow on every paint of a fill
    QElapsedTimer sinceFlush_;
    QTimer flushTimer_;
    int zoom_ = 0;
    QPoint origin_;
    QSize period_;
    bool seeThrough_ = false;
    bool framed_ = false;
    // Below 1:1 the picture shrunk, refreshed by tiles when painted.
    editor::Bitmap shrunk_;
    std::vector<bool> staleTiles_;
    int tileColumns_ = 0;
    bool shrunkStale_ = true;
};

} // namespace widgets
