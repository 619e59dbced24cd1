#include "Edit.h"

#include <QKeyEvent>

namespace platform {

void Edit::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    if (onDoubleClick) {
        onDoubleClick(this);
    }
}

void Edit::keyPressEvent(QKeyEvent* event) {
    int key = event->key();
    if (onKeyDown) {
        onKeyDown(this, key, event->modifiers());
    }
    // A handler that takes the key sets it to 0; the edit does not see it then.
    if (key != 0 && isVisible()) {
        QLineEdit::keyPressEvent(event);
    }
}

} // namespace platform
