#include "BevelPanel.h"

#include "PointerButton.h"
#include "platform/QtColor.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace widgets {

BevelPanel::BevelPanel(QWidget* parent)
    : QWidget(parent), color_(palette().color(QPalette::Button)) {
    setFocusPolicy(Qt::NoFocus);
    resize(185, 41);
}

void BevelPanel::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

QColor BevelPanel::color() const {
    return parentColor_ ? parentFace() : color_;
}

void BevelPanel::setColor(const QColor& color) {
    color_ = color;
    parentColor_ = false;
    faceChanged();
}

editor::Rgb BevelPanel::colorValue() const {
    return platform::toEditorColor(color());
}

void BevelPanel::setColorValue(editor::Rgb color) {
    setColor(platform::toQColor(color));
}

void BevelPanel::setParentColor(bool parentColor) {
    parentColor_ = parentColor;
    faceChanged();
}

QColor BevelPanel::fontColor() const {
    return fontColor_.isValid() ? fontColor_ : palette().color(QPalette::WindowText);
}

void BevelPanel::setFontColor(const QColor& color) {
    fontColor_ = color;
    update();
}

void BevelPanel::setBevelOuter(BevelCut cut) {
    bevelOuter_ = cut;
    update();
}

void BevelPanel::setBevelInner(BevelCut cut) {
    bevelInner_ = cut;
    update();
}

void BevelPanel::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment & Qt::AlignHorizontal_Mask;
    update();
}

void BevelPanel::click() {
    emit clicked();
}

void BevelPanel::doubleClick() {
    emit doubleClicked();
}

void BevelPanel::press(Qt::MouseButton button, QPoint at) {
    emit pressed(button, at);
}

void BevelPanel::release(Qt::MouseButton button, QPoint at) {
    emit released(button, at);
}

void BevelPanel::paint(QPainter& painter) {
    QRect face = rect();
    paintBevel(painter, face, bevelOuter_);
    paintBevel(painter, face, bevelInner_);
    if (!face.isEmpty())
        painter.fillRect(face, color());
    painter.setPen(fontColor());
    painter.setFont(font());
    painter.drawText(face, alignment_ | Qt::AlignVCenter | Qt::TextSingleLine, caption_);
}

void BevelPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paint(painter);
}

void BevelPanel::mousePressEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    const QPoint at = event->position().toPoint();
    // Qt hands presses to the widget holding the pointer grab even outside it; a press belongs
    // to the control under the pointer.
    if (!isPointerButton(button) || !rect().contains(at))
        return;
    // A double click whose release went elsewhere (a dialog opened by its handler) must not
    // swallow the next click.
    if (button == Qt::LeftButton)
        releaseEndsDoubleClick_ = false;
    press(button, at);
}

void BevelPanel::mouseReleaseEvent(QMouseEvent* event) {
    const Qt::MouseButton button = event->button();
    if (!isPointerButton(button))
        return;
    const QPoint at = event->position().toPoint();
    const bool inside = rect().contains(at);
    // Qt grabs the pointer for every button; only the left one keeps its release when the
    // pointer has left the panel.
    if (button != Qt::LeftButton && !inside)
        return;
    if (button == Qt::LeftButton) {
        const bool endsDoubleClick = releaseEndsDoubleClick_;
        releaseEndsDoubleClick_ = false;
        if (inside && !endsDoubleClick)
            click();
    }
    release(button, at);
}

void BevelPanel::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        mousePressEvent(event);
        return;
    }
    // The second press of a double click: its release must not click again.
    releaseEndsDoubleClick_ = true;
    doubleClick();
    press(Qt::LeftButton, event->position().toPoint());
}

void BevelPanel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::PaletteChange)
        faceChanged();
    QWidget::changeEvent(event);
}

QColor BevelPanel::parentFace() const {
    if (const auto* panel = qobject_cast<const BevelPanel*>(parentWidget()))
        return panel->color();
    if (parentWidget())
        return parentWidget()->palette().color(QPalette::Window);
    return palette().color(QPalette::Button);
}

// Children that take this panel's colour have to show the change too.
void BevelPanel::faceChanged() {
    update();
    for (QObject* child : children()) {
        auto* panel = qobject_cast<BevelPanel*>(child);
        if (panel && panel->parentColor())
            panel->faceChanged();
    }
}

// A one-pixel frame in the manner of the classic 3-D look: the top and left lines in one shade,
// the bottom and right lines (with both far corners) in the other. Shrinks rect by the frame.
void BevelPanel::paintBevel(QPainter& painter, QRect& rect, BevelCut cut) const {
    if (cut == BevelCut::None || rect.isEmpty())
        return;
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Dark);
    const QColor topLeft = cut == BevelCut::Raised ? light : dark;
    const QColor bottomRight = cut == BevelCut::Raised ? dark : light;
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width() - 1, 1), topLeft);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height() - 1), topLeft);
    painter.fillRect(QRect(rect.right(), rect.top(), 1, rect.height()), bottomRight);
    painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottomRight);
    rect.adjust(1, 1, -1, -1);
}

} // namespace widgets
