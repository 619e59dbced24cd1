/*
 * Turns the window's action table into live connections. bind walks every row, connecting each
 * gesture trigger to its control's signal and setting captions and tooltips. runKey searches the
 * same rows for key triggers when a key reaches the window. Every operation, whether from a signal
 * or a key, goes through the one guard stored at construction.
 */
#include "WindowActions.h"

#include "widgets/BevelPanel.h"
#include "widgets/CaptionEdit.h"

#include <utility>

using widgets::BevelPanel;
using widgets::CaptionEdit;

WindowActions::WindowActions(std::vector<Action> rows, Guard guard)
    : rows_(std::move(rows)), guard_(std::move(guard)) {}

std::function<void()> WindowActions::guarded(std::function<void()> operation) const {
    // The guard is captured by value, so the returned callable keeps its own copy of it.
    return [guard = guard_, operation = std::move(operation)] { guard(operation); };
}

void WindowActions::bind(QObject* context) const {
    for (const Action& row : rows_) {
        for (const Trigger& trigger : row.triggers) {
            // Key triggers are skipped here; only runKey reads them.
            if (const Gesture* gesture = std::get_if<Gesture>(&trigger.on)) {
                bindGesture(context, row.control, *gesture, trigger.operation);
            }
        }
        // Only a BevelPanel takes a caption, and an empty caption leaves the one it already has.
        if (auto* panel = qobject_cast<BevelPanel*>(row.control); panel && !row.caption.isEmpty()) {
            panel->setCaption(row.caption);
        }
        if (!row.toolTip.isEmpty()) {
            row.control->setToolTip(row.toolTip);
        }
    }
}

// A double click arrives as a click followed by a double click, so a control bound to both
// runs both (the undo buttons step twice).
void WindowActions::bindGesture(QObject* context, QWidget* control, Gesture gesture,
                                const std::function<void()>& operation) const {
    // Panel gestures connect through the BevelPanel cast and Accept and Cancel through the
    // CaptionEdit cast, so each control must be the kind its gestures need.
    auto* panel = qobject_cast<BevelPanel*>(control);
    auto* editor = qobject_cast<CaptionEdit*>(control);
    // Built for every gesture but connected only for the two right-button ones; it runs the
    // operation only when the signal's button is the right button.
    const auto onRight = [run = guarded(operation)](Qt::MouseButton button) {
        if (button == Qt::RightButton) {
            run();
        }
    };
    switch (gesture) {
    case Gesture::Click:
        QObject::connect(panel, &BevelPanel::clicked, context, guarded(operation));
        break;
    case Gesture::DoubleClick:
        QObject::connect(panel, &BevelPanel::doubleClicked, context, guarded(operation));
        break;
    case Gesture::Press:
        QObject::connect(panel, &BevelPanel::pressed, context, guarded(operation));
        break;
    case Gesture::Release:
        QObject::connect(panel, &BevelPanel::released, context, guarded(operation));
        break;
    case Gesture::RightPress:
        QObject::connect(panel, &BevelPanel::pressed, context, onRight);
        break;
    case Gesture::RightRelease:
        QObject::connect(panel, &BevelPanel::released, context, onRight);
        break;
    case Gesture::Accept:
        QObject::connect(editor, &CaptionEdit::accepted, context, guarded(operation));
        break;
    case Gesture::Cancel:
        QObject::connect(editor, &CaptionEdit::cancelled, context, guarded(operation));
        break;
    }
}

// Only Shift, Ctrl, Alt and Meta count: a key from the keypad is the same key.
bool WindowActions::runKey(int key, Qt::KeyboardModifiers modifiers) const {
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    for (const Action& row : rows_) {
        for (const Trigger& trigger : row.triggers) {
            const Key* k = std::get_if<Key>(&trigger.on);
            // Modifiers must match exactly, so Ctrl+Shift+S does not run a trigger declared as
            // Ctrl+S. The first matching trigger in row order runs and the search stops, so a
            // duplicate key later in the table is never reached.
            if (k != nullptr && k->key == key && k->modifiers == held) {
                guard_(trigger.operation);
                return true;
            }
        }
    }
    return false;
}
