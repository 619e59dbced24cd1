#pragma once

#include "BevelPanel.h"

namespace widgets {

// A push button whose face shows its own colour: sunken while a pointer button is held on it.
class PanelButton : public BevelPanel {
    Q_OBJECT

public:
    explicit PanelButton(QWidget* parent = nullptr);

protected:
    void press(Qt::MouseButton button, QPoint at) override;
    void release(Qt::MouseButton button, QPoint at) override;
};

} // namespace widgets
