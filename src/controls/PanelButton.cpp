#include "PanelButton.h"

namespace controls {

PanelButton::PanelButton(QWidget* parent) : Panel(parent) {
    setParentColor(true);
    setBevelOuter(platform::BevelCut::Lowered);
    setBevelInner(platform::BevelCut::Raised);
}

void PanelButton::mouseDown(platform::MouseButton button, Qt::KeyboardModifiers modifiers, int x,
                            int y) {
    Panel::mouseDown(button, modifiers, x, y);
    setBevelInner(platform::BevelCut::Lowered);
    paintNow();
}

// The face is raised before the handler runs, so a long handler shows the button released.
void PanelButton::mouseUp(platform::MouseButton button, Qt::KeyboardModifiers modifiers, int x,
                          int y) {
    setBevelInner(platform::BevelCut::Raised);
    paintNow();
    Panel::mouseUp(button, modifiers, x, y);
}

} // namespace controls
