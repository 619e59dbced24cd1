/*
 * Builds a one-row status bar of four sunken labels, each addressed by a Field value. Three labels
 * have fixed widths; the message label has none and takes the stretch. Setting and reading text go
 * straight to the label that field indexes.
 */
#include "StatusLine.h"

#include <QHBoxLayout>
#include <QLabel>

namespace widgets {

namespace {

// Fixed widths for the fields that change with every pointer move, so the others stay put.
constexpr std::array<int, 4> kWidths = {70, 110, 240, 0};
// Each label gets an object name, so it can be found by name.
constexpr std::array<const char*, 4> kNames = {"zoomField", "pointField", "fillField",
                                               "messageField"};

} // namespace

StatusLine::StatusLine(QWidget* parent) : QFrame(parent) {
    setFrameShape(QFrame::NoFrame);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 4, 0);
    row->setSpacing(8);
    for (std::size_t k = 0; k < labels_.size(); ++k) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(kNames[k]));
        label->setFrameShape(QFrame::Panel);
        label->setFrameShadow(QFrame::Sunken);
        // A width of 0 means the field has no fixed width and is given stretch 1 below, so it
        // takes all the remaining room.
        if (kWidths[k] > 0) {
            label->setFixedWidth(kWidths[k]);
        }
        row->addWidget(label, kWidths[k] > 0 ? 0 : 1);
        labels_[k] = label;
    }
}

// The Field value is used directly as the index, so the order of Field must match that of kWidths
// and kNames.
void StatusLine::setText(Field field, const QString& text) {
    labels_[static_cast<std::size_t>(field)]->setText(text);
}

void StatusLine::setFieldToolTip(Field field, const QString& tip) {
    labels_[static_cast<std::size_t>(field)]->setToolTip(tip);
}

QString StatusLine::text(Field field) const {
    return labels_[static_cast<std::size_t>(field)]->text();
}

} // namespace widgets
