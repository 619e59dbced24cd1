#pragma once

#include <QEvent>
#include <QPoint>
#include <QString>
#include <Qt>

class QLineEdit;
class QWidget;

// User input as the platform delivers it: presses and releases with the double click's own
// event for a second press, keys to whatever holds the keyboard focus.
namespace gestures {

void click(QWidget* control, Qt::MouseButton button = Qt::LeftButton);
// Press, release, the second press as a double click, release.
void doubleClick(QWidget* control);
// A key with modifiers to the focused widget, or to `window` when nothing has the focus.
void key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers);
// Types `text` over the selected text of an open inline editor and presses Enter.
void typeAndEnter(QLineEdit* edit, const QString& text);

// A pointer gesture that starts on one control and keeps sending to it until every button is
// up, as the platform's pointer capture does. Points are given in the coordinates of `origin`;
// the press goes to whatever lies on top at that point.
class Drag {
public:
    Drag(QWidget* window, QWidget* origin) : window_(window), origin_(origin) {}

    void press(Qt::MouseButton button, QPoint at);
    void doubleClickPress(QPoint at);
    void move(QPoint to);
    void release(Qt::MouseButton button, QPoint at);
    // The control that received the first press.
    QWidget* target() const { return target_; }

private:
    QPoint local(QPoint at) const;
    void grab(Qt::MouseButton button, QPoint at);
    void send(QEvent::Type type, Qt::MouseButton button, QPoint at);

    QWidget* window_;
    QWidget* origin_;
    QWidget* target_ = nullptr;
    Qt::MouseButtons held_;
};

} // namespace gestures
