#pragma once

#include "Events.h"
#include "editor/Color.h"

#include <QColor>
#include <QString>
#include <QWidget>

class QPainter;

namespace platform {

enum class BevelCut { None, Lowered, Raised };
enum class Alignment { Left, Right, Center };

// The panel every button of the column stands on: two one-pixel bevels around a face, a caption
// centred vertically, and the pointer events in the order the buttons rely on (a left release
// inside clicks before it releases; right and middle releases count only over the panel).
class Panel : public QWidget {
    Q_OBJECT

public:
    explicit Panel(QWidget* parent = nullptr);

    NotifyEvent onClick;
    NotifyEvent onDoubleClick;
    MouseEvent onMouseDown;
    MouseEvent onMouseUp;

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

    Alignment alignment() const { return alignment_; }
    void setAlignment(Alignment alignment);

    // Paints before returning, where update() only schedules a paint.
    void paintNow() { repaint(); }

protected:
    virtual void click();
    virtual void doubleClick();
    virtual void mouseDown(MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    virtual void mouseUp(MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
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
    Alignment alignment_ = Alignment::Center;
    bool releaseEndsDoubleClick_ = false;
};

} // namespace platform
