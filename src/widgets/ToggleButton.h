#pragma once

#include "BevelPanel.h"

#include <cstdint>

namespace widgets {

enum class ToggleState : std::uint8_t { Up, Exclusive };

// A toggle button with a lasting checked state, drawn sunk. Buttons of one parent sharing a
// non-zero group index form a group in which at most one is checked and all share allowAllUp().
class ToggleButton : public BevelPanel {
    Q_OBJECT

public:
    explicit ToggleButton(QWidget* parent = nullptr);

    bool isChecked() const { return checked_; }
    void setChecked(bool checked);
    int groupIndex() const { return groupIndex_; }
    void setGroupIndex(int groupIndex);
    bool allowAllUp() const { return allowAllUp_; }
    void setAllowAllUp(bool allowAllUp);
    ToggleState state() const { return state_; }

signals:
    // The checked state changed, by a click, by setChecked, or by another button of the group.
    void toggled(bool checked);

protected:
    void click() override;
    void press(Qt::MouseButton button, QPoint at) override;
    void release(Qt::MouseButton button, QPoint at) override;

private:
    void notifyGroup();
    void groupMemberPressed(int groupIndex, const ToggleButton& pressed);

    std::int32_t groupIndex_ = 0;
    bool checked_ = false;
    bool allowAllUp_ = false;
    ToggleState state_ = ToggleState::Up;
};

} // namespace widgets
