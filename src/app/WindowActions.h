#pragma once

#include <QString>
#include <Qt>

#include <functional>
#include <variant>
#include <vector>

class QObject;
class QWidget;

// What runs an operation: a gesture on the row's control, or a key pressed in the window.
enum class Gesture {
    Click,
    DoubleClick,
    Press,        // any button, as "i" is held down
    Release,      // any button
    RightPress,   // the right button only
    RightRelease, // the right button only, released over the control
    Accept,       // Enter in a caption editor
    Cancel,       // Escape or a double click in a caption editor
};

struct Key {
    int key;
    Qt::KeyboardModifiers modifiers;
};

struct Trigger {
    std::variant<Gesture, Key> on;
    std::function<void()> operation;
};

// One row of the window's action table: a control, its caption and tooltip (empty: set
// elsewhere, or none), and every gesture and key that runs an operation on it.
struct Action {
    QWidget* control;
    QString caption;
    QString toolTip;
    std::vector<Trigger> triggers;
};

// The table the window's events, keys, captions and tooltips all come from. Every operation
// runs under `guard`: a failure ends it and shows a message.
class WindowActions {
public:
    using Guard = std::function<void(const std::function<void()>&)>;

    WindowActions(std::vector<Action> rows, Guard guard);

    // Connects each gesture with `context` as the receiver, and sets captions and tooltips.
    void bind(QObject* context) const;
    // Runs the operation of `key`; true when the key is one of the table's.
    bool runKey(int key, Qt::KeyboardModifiers modifiers) const;

private:
    void bindGesture(QObject* context, QWidget* control, Gesture gesture,
                     const std::function<void()>& operation) const;
    std::function<void()> guarded(std::function<void()> operation) const;

    std::vector<Action> rows_;
    Guard guard_;
};
