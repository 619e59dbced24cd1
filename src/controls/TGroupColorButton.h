#pragma once

#include "platform/Panel.h"

#include <cstdint>

namespace controls {

enum TGrpBtnState : std::uint8_t { bsUp, bsDown, bsExclusive };

// A toggle button with a lasting Down state. Buttons of one parent sharing a non-zero group
// index form a group in which at most one is down and all share AllowAllUp.
class TGroupColorButton : public platform::Panel {
    Q_OBJECT

public:
    explicit TGroupColorButton(QWidget* parent = nullptr);

    bool Down() const { return FDown; }
    void setDown(bool down);
    int GroupIndex() const { return FGroupIndex; }
    void setGroupIndex(int groupIndex);
    bool AllowAllUp() const { return FAllowAllUp; }
    void setAllowAllUp(bool allowAllUp);
    TGrpBtnState State() const { return FState; }

protected:
    void Click() override;
    void MouseDown(platform::MouseButton button, Qt::KeyboardModifiers shift, int x,
                   int y) override;
    void MouseUp(platform::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;

private:
    void NotifyGroup();
    void ButtonPressed(int groupIndex, const TGroupColorButton& sender);

    std::int32_t FGroupIndex = 0;
    bool FDown = false;
    bool FAllowAllUp = false;
    TGrpBtnState FState = bsUp;
};

} // namespace controls
