#pragma once

#include <Qt>

namespace widgets {

// The left, right and middle buttons are the ones the controls report; Qt also reports others
// (back, forward, ...), which no gesture uses.
inline bool isPointerButton(Qt::MouseButton button) {
    return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton;
}

} // namespace widgets
