#pragma once

#include <QLineEdit>

namespace widgets {

// A single-line edit that reports Enter as accepted and Escape or a double click as cancelled.
// It does not close itself: a handler that hides it has taken the key, which the edit then
// does not see.
class CaptionEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CaptionEdit(QWidget* parent) : QLineEdit(parent) {}

signals:
    void accepted();
    void cancelled();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace widgets
