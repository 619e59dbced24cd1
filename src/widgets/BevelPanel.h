#pragma once

#include "editor/raster/Color.h"

#include <QColor>
#include <QPoint>
#include <QString>
#include <QWidget>

class QPainter;

namespace widgets {

enum class BevelCut { None, Lowered, Raised };

// The panel every button of the column stands on: two one-pixel bevels around a face, a caption
// centred vertically, and the pointer events in the order the buttons rely on (a left release
// inside clicks before it releases; right and middle releases count only over the panel).
class BevelPanel : public QWidget {
    Q_OBJECT

public:
    explicit BevelPanel(QWidget* parent = nullptr);

    QString caption() const { return caption_; }
    void setCaption(const QString& caption);

    // The face colour: the parent's while parentColor() is true. Setting it ends parentColor().
    QColor color() const;
    void setColor(const QColor& color);
    editor::Color colorValue() const;
    void setColorValue(editor::Color color);
    bool parentColor() const { return parentColor_; }
    void setParentColor(bool parentColor);

    // The caption colour; the palette's text colour until set.
    QColor fontColor() const;
    void setFontColor(const QColor& color);

    BevelCut bevelOuter() const { return bevelOuter_; }
    void setBevelOuter(BevelCut cut);
    BevelCut bevelInner() const { return bevelInner_; }
    void setBevelInner(BevelCut cut);

    // Only the horizontal part counts: the caption is always centred vertically.
    Qt::Alignment alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment alignment);

    // Paints before returning, where update() only schedules a paint.
    void paintNow() { repaint(); }

signals:
    void clicked();
    void doubleClicked();
    // Left, right and middle button only, at a point in the panel's coordinates.
    void pressed(Qt::MouseButton button, QPoint at);
    void released(Qt::MouseButton button, QPoint at);

protected:
    // Each emits its signal; buttons override them to change the face around the handlers.
    virtual void click();
    virtual void doubleClick();
    virtual void press(Qt::MouseButton button, QPoint at);
    virtual void release(Qt::MouseButton button, QPoint at);
    virtual void paint(QPainter& painter);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QColor parentFace() const;
    void faceChanged();
    void paintBevel(QPainter& painter, QRect& rect, BevelCut cut) const;

    QString caption_;
    QColor color_;
    QColor fontColor_;
    bool parentColor_ = false;
    BevelCut bevelOuter_ = BevelCut::Raised;
    BevelCut bevelInner_ = BevelCut::None;
    Qt::Alignment alignment_ = Qt::AlignHCenter;
    bool releaseEndsDoubleClick_ = false;
};

} // namespace widgets
