#pragma once

#include <QObject>

#include <functional>

namespace platform {

enum class MouseButton { Left, Right, Middle };

// Handlers receive the control whose event fired them, as the window's handlers compare it by
// identity (e.g. a slot button or the undo button).
using Sender = QObject*;
using NotifyEvent = std::function<void(Sender)>;
using MouseEvent =
    std::function<void(Sender, MouseButton, Qt::KeyboardModifiers, int x, int y)>;
using MouseMoveEvent = std::function<void(Sender, Qt::KeyboardModifiers, int x, int y)>;

} // namespace platform
