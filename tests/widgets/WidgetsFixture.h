#pragma once

#include "widgets/BevelPanel.h"
#include "widgets/ToggleButton.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Points relative to a 60 x 22 button: on it, and left of it inside the window.
inline QPoint inside() {
    return {30, 11};
}
inline QPoint outside() {
    return {-40, 11};
}

// A shown window that owns the buttons under test. Pointer input enters through the window, so
// it takes Qt's real route: the pointer grab and double-click detection.
class WidgetsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        window_.resize(400, 300);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
    }

    template <class Button> Button* add(QWidget* parent = nullptr) {
        auto* button = new Button(parent ? parent : &window_);
        button->setGeometry(100, 20 + 30 * static_cast<int>(window_.children().size()), 60, 22);
        button->show();
        return button;
    }

    void press(QWidget* w, Qt::MouseButton key, QPoint at = inside()) {
        QTest::mousePress(window_.windowHandle(), key, {}, w->mapTo(&window_, at));
    }
    void release(QWidget* w, Qt::MouseButton key, QPoint at = inside()) {
        QTest::mouseRelease(window_.windowHandle(), key, {}, w->mapTo(&window_, at));
    }
    void click(QWidget* w, Qt::MouseButton key = Qt::LeftButton) {
        QTest::mouseClick(window_.windowHandle(), key, {}, w->mapTo(&window_, inside()));
    }
    void doubleClick(QWidget* w) {
        QTest::mouseDClick(window_.windowHandle(), Qt::LeftButton, {},
                           w->mapTo(&window_, inside()));
    }

    QWidget window_;
};

inline std::string face(const widgets::BevelPanel& panel) {
    return panel.bevelInner() == widgets::BevelCut::Lowered ? "sunken" : "raised";
}

// Every event of the attached panels with the face (and Down state) it saw when it fired.
class EventLog {
public:
    void attach(widgets::BevelPanel& panel, const std::string& name) {
        const auto state = [&panel, name](const std::string& event) {
            std::string entry = name + " " + event + " " + face(panel);
            if (const auto* group = qobject_cast<const widgets::ToggleButton*>(&panel))
                entry += group->isChecked() ? " down" : " up";
            return entry;
        };
        const auto logs = [this, state](const char* event) {
            return [this, state, event] { entries.push_back(state(event)); };
        };
        QObject::connect(&panel, &widgets::BevelPanel::clicked, logs("click"));
        QObject::connect(&panel, &widgets::BevelPanel::doubleClicked, logs("dbl"));
        QObject::connect(&panel, &widgets::BevelPanel::pressed, logs("mousedown"));
        QObject::connect(&panel, &widgets::BevelPanel::released, logs("mouseup"));
    }

    std::vector<std::string> entries;
};
