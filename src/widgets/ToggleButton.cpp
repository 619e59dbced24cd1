/*
 * Keeps a lasting checked state on top of BevelPanel and shows it with the inner bevel: Lowered
 * while checked, Raised while up. Checking a button, joining a non-zero group or changing
 * allowAllUp makes notifyGroup call groupMemberPressed on every ToggleButton that shares the
 * parent. That call unchecks another checked member of the same group and copies the caller's
 * allowAllUp. Press sinks the face, click changes the state, and release raises the face only if
 * the button ended up.
 */
#include "ToggleButton.h"

namespace widgets {

ToggleButton::ToggleButton(QWidget* parent) : BevelPanel(parent) {
    setParentColor(true);
    setBevelOuter(BevelCut::Lowered);
    setBevelInner(BevelCut::Raised);
}

void ToggleButton::setChecked(bool checked) {
    // Only unchecking can be refused here: a checked button stays checked unless allowAllUp_ is
    // set.
    if (checked == checked_ || (checked_ && !allowAllUp_))
        return;
    checked_ = checked;
    state_ = checked ? ToggleState::Exclusive : ToggleState::Up;
    setBevelInner(checked ? BevelCut::Lowered : BevelCut::Raised);
    // The group is told before toggled(true) is emitted, so the member this button displaced has
    // already emitted toggled(false).
    if (checked)
        notifyGroup();
    emit toggled(checked_);
}

void ToggleButton::setGroupIndex(int groupIndex) {
    if (groupIndex == groupIndex_)
        return;
    groupIndex_ = groupIndex;
    // A checked joiner unchecks the group's checked member, and the whole group takes the joiner's
    // allowAllUp.
    if (groupIndex != 0)
        notifyGroup();
    else
        allowAllUp_ = true;
}

void ToggleButton::setAllowAllUp(bool allowAllUp) {
    if (groupIndex_ == 0) {
        allowAllUp_ = true;
        return;
    }
    if (allowAllUp == allowAllUp_)
        return;
    allowAllUp_ = allowAllUp;
    notifyGroup();
}

// The face is left as press sank it; release, which follows, settles it.
void ToggleButton::click() {
    // Remembered so that toggled fires only on a real change; clicking a checked button without
    // allowAllUp leaves it checked and emits nothing.
    const bool wasChecked = checked_;
    if (!checked_) {
        checked_ = true;
        state_ = ToggleState::Exclusive;
        notifyGroup();
    } else if (allowAllUp_) {
        checked_ = false;
        state_ = ToggleState::Up;
    }
    if (checked_ != wasChecked) {
        emit toggled(checked_);
    }
    // The base click runs after the state is updated, so click handlers already see the new state.
    BevelPanel::click();
}

void ToggleButton::press(Qt::MouseButton button, QPoint at) {
    BevelPanel::press(button, at);
    setBevelInner(BevelCut::Lowered);
    paintNow();
}

// The handler runs first: if it calls setChecked, the face shows what it set.
void ToggleButton::release(Qt::MouseButton button, QPoint at) {
    BevelPanel::release(button, at);
    // A button that stays checked keeps the sunken face that press gave it.
    if (state_ == ToggleState::Up)
        setBevelInner(BevelCut::Raised);
    paintNow();
}

// Synchronous, to every child of the parent in child order, this button included.
void ToggleButton::notifyGroup() {
    if (groupIndex_ == 0 || !parent())
        return;
    const QObjectList siblings = parent()->children();
    for (QObject* sibling : siblings) {
        // The cast skips children of the parent that are not toggle buttons.
        if (auto* button = qobject_cast<ToggleButton*>(sibling))
            button->groupMemberPressed(groupIndex_, *this);
    }
}

void ToggleButton::groupMemberPressed(int groupIndex, const ToggleButton& pressed) {
    if (groupIndex != groupIndex_ || &pressed == this)
        return;
    // A member is unchecked only when the notifying button is checked, so joining or changing
    // allowAllUp while up leaves the group's checked member alone.
    if (pressed.checked_ && checked_) {
        checked_ = false;
        state_ = ToggleState::Up;
        setBevelInner(BevelCut::Raised);
        emit toggled(false);
    }
    // Copied whether or not anything was unchecked, so every member ends with the same flag.
    allowAllUp_ = pressed.allowAllUp_;
}

} // namespace widgets
