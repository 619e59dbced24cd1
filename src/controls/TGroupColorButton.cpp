/*
 * Gives a panel toggle-button behaviour within a group: siblings under one parent with the same
 * non-zero group index notify each other directly through ButtonPressed. A sibling receiving such
 * a notice raises itself when the sender has gone down. The inner bevel shows whether the button
 * is up or down.
 */
#include "TGroupColorButton.h"

namespace controls {

using platform::BevelCut;

TGroupColorButton::TGroupColorButton(QWidget* parent) : Panel(parent) {
    setParentColor(true);
    setBevelOuter(BevelCut::Lowered);
    setBevelInner(BevelCut::Raised);
}

void TGroupColorButton::setDown(bool down) {
    // Once down, a button ignores setDown(false) unless AllowAllUp is set; going down sinks the
    // face and raises the others in its group.
    if (down == FDown || (FDown && !FAllowAllUp))
        return;
    FDown = down;
    FState = down ? bsExclusive : bsUp;
    setBevelInner(down ? BevelCut::Lowered : BevelCut::Raised);
    if (down)
        NotifyGroup();
}

void TGroupColorButton::setGroupIndex(int groupIndex) {
    if (groupIndex == FGroupIndex)
        return;
    FGroupIndex = groupIndex;
    // Leaving the group (index 0) makes all-up allowed, so the button can be raised on its own.
    if (groupIndex != 0)
        NotifyGroup();
    else
        FAllowAllUp = true;
}

void TGroupColorButton::setAllowAllUp(bool allowAllUp) {
    if (FGroupIndex == 0) {
        FAllowAllUp = true;
        return;
    }
    if (allowAllUp == FAllowAllUp)
        return;
    FAllowAllUp = allowAllUp;
    // The notification carries the new AllowAllUp to every sibling in the group through
    // ButtonPressed.
    NotifyGroup();
}

// The face is left as MouseDown sank it; MouseUp, which follows, settles it.
void TGroupColorButton::Click() {
    if (!FDown) {
        FDown = true;
        FState = bsExclusive;
        NotifyGroup();
    } else if (FAllowAllUp) {
        // A click on a down button raises it only when all-up is allowed; otherwise it stays down.
        FDown = false;
        FState = bsUp;
    }
    Panel::Click();
}

void TGroupColorButton::MouseDown(platform::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                  int y) {
    Panel::MouseDown(button, shift, x, y);
    setBevelInner(BevelCut::Lowered);
    paintNow();
}

// The handler runs first: if it assigns Down, the face shows what it assigned.
void TGroupColorButton::MouseUp(platform::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                int y) {
    Panel::MouseUp(button, shift, x, y);
    if (FState == bsUp)
        setBevelInner(BevelCut::Raised);
    paintNow();
}

// Synchronous, to every child of the parent in child order, the sender included.
void TGroupColorButton::NotifyGroup() {
    if (FGroupIndex == 0 || !parent())
        return;
    const QObjectList siblings = parent()->children();
    for (QObject* sibling : siblings) {
        if (auto* button = qobject_cast<TGroupColorButton*>(sibling))
            button->ButtonPressed(FGroupIndex, *this);
    }
}

void TGroupColorButton::ButtonPressed(int groupIndex, const TGroupColorButton& sender) {
    if (groupIndex != FGroupIndex || &sender == this)
        return;
    if (sender.FDown && FDown) {
        FDown = false;
        FState = bsUp;
        setBevelInner(BevelCut::Raised);
    }
    // Copied even when the sender is up, so the group shares one AllowAllUp value after any
    // notification.
    FAllowAllUp = sender.FAllowAllUp;
}

} // namespace controls
