#pragma once

#include "platform/Panel.h"

namespace controls {

// A push button whose face shows its own colour: sunken while a pointer button is held on it.
class TColorButton : public platform::Panel {
    Q_OBJECT

public:
    explicit TColorButton(QWidget* parent = nullptr);

protected:
    void MouseDown(platform::MouseButton button, Qt::KeyboardModifiers shift, int x,
                   int y) override;
    void MouseUp(platform::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
};

} // namespace controls
