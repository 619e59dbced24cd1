#include "PanelButton.h"

namespace controls {

PanelButton::PanelButton(QWidget* parent) : Panel(parent) {
    setParentColor(true);
    setBevelOuter(platform::BevelCut::Lowered);
    setBevelInner(platform::BevelCut::Raised);
}

void PanelButton::press(Qt::MouseButton button, QPoint at) {
    Panel::press(button, at);
    setBevelInner(platform::BevelCut::Lowered);
    paintNow();
}

// The face is raised before the handler runs, so a long handler shows the button released.
void PanelButton::release(Qt::MouseButton button, QPoint at) {
    setBevelInner(platform::BevelCut::Raised);
    paintNow();
    Panel::release(button, at);
}

} // namespace controls
