/*
 * Reports Enter as accepted, and Escape or a double click as cancelled. The double click first
 * gets the normal line-edit handling.
 */
#include "CaptionEdit.h"

#include <QKeyEvent>

namespace widgets {

void CaptionEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    QLineEdit::mouseDoubleClickEvent(event);
    emit cancelled();
}

void CaptionEdit::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        emit accepted();
    } else if (key == Qt::Key_Escape) {
        emit cancelled();
    }
    if (isVisible()) {
        QLineEdit::keyPressEvent(event);
    }
}

} // namespace widgets
