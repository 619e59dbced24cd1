/*
 * Drives the window with input sent through QTest and QApplication::sendEvent: clicks at a fixed
 * point near a control's corner, keys to the focused widget, and typed text closed by Enter. Drag
 * picks its target once, at the first press of a gesture, and keeps a set of held buttons; a move
 * sends only while some button is held, and a release is sent only for a button that is held.
 */
#include "Gestures.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>

namespace gestures {

void click(QWidget* control, Qt::MouseButton button) {
    // The point (3, 3) lies just inside the control's top-left corner, not at its centre.
    QTest::mouseClick(control, button, Qt::NoModifier, QPoint(3, 3));
}

void doubleClick(QWidget* control) {
    const QPoint at(3, 3);
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(control, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, at);
}

void key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : window, key, modifiers);
}

void typeAndEnter(QLineEdit* edit, const QString& text) {
    // Typing nothing would leave the selected text in place, so Delete removes it first.
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Delete);
    }
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

QPoint Drag::local(QPoint at) const {
    // Going through global coordinates lets origin and target be any two widgets, not only parent
    // and child.
    return target_->mapFromGlobal(origin_->mapToGlobal(at));
}

// QTest would take the point (0, 0) for "the centre of the widget"; these events go where
// they are told.
void Drag::send(QEvent::Type type, Qt::MouseButton button, QPoint at) {
    const QPoint p = local(at);
    // held_ already includes a pressed button and no longer includes a released one when the event
    // is built, so the event's button state reflects the state after the change.
    QMouseEvent event(type, QPointF(p), QPointF(target_->mapToGlobal(p)), button, held_,
                      Qt::NoModifier);
    QApplication::sendEvent(target_, &event);
}

void Drag::grab(Qt::MouseButton button, QPoint at) {
    // Only the first press of a gesture chooses the target; later presses keep it, as pointer
    // capture does.
    if (held_ == Qt::NoButton) {
        QWidget* top = window_->childAt(origin_->mapTo(window_, at));
        target_ = top ? top : window_;
    }
    held_ |= button;
}

void Drag::press(Qt::MouseButton button, QPoint at) {
    grab(button, at);
    send(QEvent::MouseButtonPress, button, at);
}

void Drag::doubleClickPress(QPoint at) {
    grab(Qt::LeftButton, at);
    send(QEvent::MouseButtonDblClick, Qt::LeftButton, at);
}

void Drag::move(QPoint to) {
    if (held_ != Qt::NoButton) {
        // Without a held button no move is sent at all, so hovering is never simulated.
        send(QEvent::MouseMove, Qt::NoButton, to);
    }
}

void Drag::release(Qt::MouseButton button, QPoint at) {
    // A release for a button that was never pressed is dropped.
    if (!(held_ & button)) {
        return;
    }
    held_ &= ~button;
    send(QEvent::MouseButtonRelease, button, at);
}

} // namespace gestures
