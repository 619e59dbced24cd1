#pragma once

#include "Events.h"

#include <QLineEdit>

#include <functional>

namespace platform {

// A single-line edit that reports its double click and every key press to the window.
class Edit : public QLineEdit {
    Q_OBJECT
public:
    using KeyEvent = std::function<void(Sender, int& key, Qt::KeyboardModifiers)>;

    explicit Edit(QWidget* parent) : QLineEdit(parent) {}

    NotifyEvent onDoubleClick;
    KeyEvent onKeyDown;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace platform
