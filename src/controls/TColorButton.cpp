#include "TColorButton.h"

namespace controls {

TColorButton::TColorButton(QWidget* parent) : Panel(parent) {
    setParentColor(true);
    setBevelOuter(platform::BevelCut::Lowered);
    setBevelInner(platform::BevelCut::Raised);
}

void TColorButton::MouseDown(platform::MouseButton button, Qt::KeyboardModifiers shift, int x,
                             int y) {
    Panel::MouseDown(button, shift, x, y);
    setBevelInner(platform::BevelCut::Lowered);
    paintNow();
}

// The face is raised before the handler runs, so a long handler shows the button released.
void TColorButton::MouseUp(platform::MouseButton button, Qt::KeyboardModifiers shift, int x,
                           int y) {
    setBevelInner(platform::BevelCut::Raised);
    paintNow();
    Panel::MouseUp(button, shift, x, y);
}

} // namespace controls
