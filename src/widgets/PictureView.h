#pragma once

#include "editor/Bitmap.h"

#include <QElapsedTimer>
#include <QPoint>
#include <QTimer>
#include <QWidget>

namespace widgets {

// Shows a picture it does not own 1:1 from its top-left corner; child order is stacking order.
// Changes are collected and shown at most about 60 times a second, so a long fill is not held
// back by painting.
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
    void flush();

    const editor::Bitmap* picture_;
    bool showsAlpha_ = false;
    QRect pending_; // bounding box: cheap to grow on every paint of a fill
    QElapsedTimer sinceFlush_;
    QTimer flushTimer_;
};

} // namespace widgets
