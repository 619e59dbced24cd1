#include "PanelButton.h"

namespace widgets {

PanelButton::PanelButton(QWidget* parent) : BevelPanel(parent) {
    setParentColor(true);
    setBevelOuter(BevelCut::Lowered);
    setBevelInner(BevelCut::Raised);
}

void PanelButton::press(Qt::MouseButton button, QPoint at) {
    BevelPanel::press(button, at);
    setBevelInner(BevelCut::Lowered);
    paintNow();
}

// The face is raised before the handler runs, so a long handler shows the button released.
void PanelButton::release(Qt::MouseButton button, QPoint at) {
    setBevelInner(BevelCut::Raised);
    paintNow();
    BevelPanel::release(button, at);
}

} // namespace widgets
