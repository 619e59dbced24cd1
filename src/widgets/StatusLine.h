#pragma once

#include <QFrame>

#include <array>

class QLabel;

namespace widgets {

// A thin bar of texts side by side along the bottom of the window: where the user is and what
// just happened. Each field keeps its text until it is given another.
class StatusLine : public QFrame {
    Q_OBJECT
public:
    enum class Field { Zoom, Point, Fill, Message };
    static constexpr int kHeight = 20;

    explicit StatusLine(QWidget* parent);

    void setText(Field field, const QString& text);
    QString text(Field field) const;
    void setFieldToolTip(Field field, const QString& tip);

private:
    std::array<QLabel*, 4> labels_{};
};

} // namespace widgets
