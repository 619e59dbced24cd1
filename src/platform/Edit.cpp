/*
 * Return or Enter emits accepted(), and Escape or a double click emits cancelled(), each before
 * the base class handles the event.
 */
#include "Edit.h"

#include <QKeyEvent>

namespace platform {

void Edit::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    emit cancelled();
}

void Edit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        emit accepted();
    } else if (key == Qt::Key_Escape) {
        emit cancelled();
    }
    // Skipped if a connected slot has hidden the edit.
    if (isVisible()) {
        QLineEdit::keyPressEvent(event);
    }
}

} // namespace platform
