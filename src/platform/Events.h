#pragma once

#include <QObject>

#include <functional>
#include <optional>

namespace platform {

enum class MouseButton { Left, Right, Middle };

// The pointer button of a Qt event as the handlers know it; none for the other buttons.
inline std::optional<MouseButton> mouseButtonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return MouseButton::Left;
    case Qt::RightButton:
        return MouseButton::Right;
    case Qt::MiddleButton:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

// Handlers receive the control whose event fired them.
using Sender = QObject*;
using NotifyEvent = std::function<void(Sender)>;
using MouseEvent = std::function<void(Sender, MouseButton, Qt::KeyboardModifiers, int x, int y)>;
using MouseMoveEvent = std::function<void(Sender, Qt::KeyboardModifiers, int x, int y)>;

} // namespace platform
