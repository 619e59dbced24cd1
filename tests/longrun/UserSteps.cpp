/*
 * Drives the editor window as a random user would. any() draws one action from a weighted table,
 * and each action performs one or more gestures. Each gesture is wrapped by step(), which names it
 * to the ring check, runs it and compares the window with the Expectation the gesture returns. The
 * random engine is seeded in the constructor and decides which action runs as well as every
 * coordinate, size, slot and file it uses, so one seed replays the same run. Dialog answers are
 * queued in the scripted prompts before the click that raises them. The last copied texture is
 * kept here to predict what a paste should do.
 */
#include "UserSteps.h"

#include "Gestures.h"
#include "RingCheck.h"
#include "SamplePictures.h"

#include "MainWindowAccess.h"
#include "platform/ScriptedPrompts.h"
#include "widgets/BevelPanel.h"
#include "widgets/CaptionEdit.h"
#include "widgets/PanelButton.h"
#include "widgets/PictureView.h"
#include "widgets/SlotButton.h"
#include "widgets/ToggleButton.h"

#include <QTest>

// The window, prompts, check and pictures are held by reference (see the members), so they must
// outlive this object; ui_ wraps the same window.
UserSteps::UserSteps(MainWindow& window, platform::ScriptedPrompts& prompts, RingCheck& check,
                     const SamplePictures& pictures, std::uint64_t seed)
    : window_(window), ui_(window), prompts_(prompts), check_(check), pictures_(pictures),
      random_(seed) {}

// Weights are relative and sum to 113 here, so drop, at 12, runs on about one draw in nine and
// each weight-1 action on about one in 113. The function-local static is built on the first call
// and shared by every UserSteps.
const std::vector<UserSteps::Choice>& UserSteps::choices() {
    static const std::vector<Choice> table{
        {6, &UserSteps::randomFill},
        {6, &UserSteps::singleStep},
        {4, &UserSteps::freeAreaFill},
        {4, &UserSteps::remainingAreaFill},
        {5, &UserSteps::fillWithStepInside},
        {12, &UserSteps::drop},
        {2, &UserSteps::doubleClickDrop},
        {2, &UserSteps::dragWithPick},
        {3, &UserSteps::pick},
        {8, &UserSteps::undoClick},
        {6, &UserSteps::redoClick},
        {3, &UserSteps::undoDoubleClick},
        {2, &UserSteps::redoDoubleClick},
        {4, &UserSteps::undoKey},
        {3, &UserSteps::redoKey},
        {1, &UserSteps::keyInOpenEditor},
        {3, &UserSteps::longWalk},
        {6, &UserSteps::resize},
        {1, &UserSteps::discardResize},
        {1, &UserSteps::viewSize},
        {3, &UserSteps::loadTexture},
        {1, &UserSteps::failingLoad},
        {3, &UserSteps::loadSlot},
        {4, &UserSteps::selectSlot},
        {1, &UserSteps::copyToClipboard},
        {1, &UserSteps::textureFromClipboard},
        {1, &UserSteps::slotFromClipboard},
        {3, &UserSteps::clear},
        {3, &UserSteps::togglePreview},
        {2, &UserSteps::toggleBaseColor},
        {2, &UserSteps::chooseBaseColor},
        {3, &UserSteps::blendMode},
        {1, &UserSteps::toggleSeamless},
        {2, &UserSteps::orientationMode},
        {1, &UserSteps::resetStepLimit},
    };
    return table;
}

// Calls the drawn member function on this object; the draw takes one number from the engine before
// the action draws its own.
void UserSteps::any() {
    (this->*draw(choices()))();
}

// Picks an entry with probability weight over total by walking the cumulative weights: with
// weights 6, 6, 4 the total is 16, and a ticket of 13 passes the first (13-6=7) and the second
// (7-6=1) and lands on the third.
UserSteps::Action UserSteps::draw(const std::vector<Choice>& table) {
    int total = 0;
    for (const Choice& c : table) {
        total += c.weight;
    }
    // between includes both ends, so tickets run from 0 to total minus one; the table's total
    // weight must be positive.
    int ticket = between(0, total - 1);
    for (const Choice& c : table) {
        if (ticket < c.weight) {
            return c.action;
        }
        ticket -= c.weight;
    }
    // Not reached for positive weights, since every ticket falls inside some entry; it keeps the
    // function from ending without a return.
    return table.back().action;
}

// The description is registered before the gesture runs, and act() finishes before verify is
// called, so the check sees the window after the gesture together with what act predicted.
void UserSteps::step(std::string what, const std::function<Expectation()>& act) {
    check_.begin(std::move(what));
    check_.verify(act());
}

// Inclusive at both ends, e.g. between(0, 9) gives one of ten values; the distribution is built
// fresh each call, so only the engine carries state from draw to draw.
int UserSteps::between(int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random_);
}

QSize UserSteps::viewSizeNow() const {
    // Read at the moment of the call, so it reflects the texture area's current size in the window
    // layout.
    return ui_.panel("textureArea")->size();
}

// Ten slots, numbered 0 to 9, each equally likely.
QWidget* UserSteps::anySlotButton() {
    return ui_.slotButton(between(0, 9));
}

// Undo ring

void UserSteps::walkClick(QWidget* button, Walk walk, int clicks) {
    const char* name = walk == Walk::Undo ? "zurück" : "vorwärts";
    // The expectation holds one walk per click, so a double click expects two undos or two redos
    // in a row.
    step(std::string(clicks == 2 ? "double click on " : "click on ") + name, [=] {
        clicks == 2 ? gestures::doubleClick(button) : gestures::click(button);
        return Expectation::steps(std::vector<Walk>(static_cast<std::size_t>(clicks), walk));
    });
}

void UserSteps::undoClick() {
    walkClick(ui_.button("undoButton"), Walk::Undo, 1);
}
void UserSteps::redoClick() {
    walkClick(ui_.button("redoButton"), Walk::Redo, 1);
}
void UserSteps::undoDoubleClick() {
    walkClick(ui_.button("undoButton"), Walk::Undo, 2);
}
void UserSteps::redoDoubleClick() {
    walkClick(ui_.button("redoButton"), Walk::Redo, 2);
}

// Mostly Ctrl alone; Shift or Alt held as well makes the key do nothing.
void UserSteps::walkKey(Qt::Key key, Walk walk) {
    // Four of the six entries are Ctrl alone, so the key acts two times in three; the other two
    // hold Shift or Alt as well and expect no change.
    const std::vector<Qt::KeyboardModifiers> held{Qt::ControlModifier,
                                                  Qt::ControlModifier,
                                                  Qt::ControlModifier,
                                                  Qt::ControlModifier,
                                                  Qt::ControlModifier | Qt::ShiftModifier,
                                                  Qt::ControlModifier | Qt::AltModifier};
    const Qt::KeyboardModifiers modifiers = oneOf(held);
    // Compared as a whole flag set, so only Ctrl with no other modifier counts.
    const bool acts = modifiers == Qt::ControlModifier;
    step(std::string(acts ? "Ctrl+" : "Ctrl with Shift or Alt, ") + (key == Qt::Key_Z ? "Z" : "Y"),
         [=, this] {
             gestures::key(&window_, key, modifiers);
             return acts ? Expectation::steps({walk}) : Expectation::none();
         });
}

void UserSteps::undoKey() {
    walkKey(Qt::Key_Z, Walk::Undo);
}
void UserSteps::redoKey() {
    walkKey(Qt::Key_Y, Walk::Redo);
}

// While an inline editor has the keyboard focus, Ctrl+Z and Ctrl+Y are the editor's.
void UserSteps::keyInOpenEditor() {
    const bool format = between(0, 1) == 0;
    widgets::BevelPanel* panel = format ? ui_.panel("formatPanel") : ui_.panel("stepPanel");
    widgets::CaptionEdit* edit = format ? ui_.editor("formatEditor") : ui_.editor("stepEditor");
    // Three separate steps, each checked on its own: opening, the key and discarding must all
    // leave the ring unchanged.
    step(format ? "open the format editor" : "open the step editor", [=] {
        gestures::click(panel);
        return Expectation::none();
    });
    const Qt::Key key = between(0, 1) == 0 ? Qt::Key_Z : Qt::Key_Y;
    step(key == Qt::Key_Z ? "Ctrl+Z in the open editor" : "Ctrl+Y in the open editor", [=, this] {
        gestures::key(&window_, key, Qt::ControlModifier);
        return Expectation::none();
    });
    step("discard the editor by a double click", [=] {
        gestures::doubleClick(edit);
        return Expectation::none();
    });
}

// Back to the end of the walk, or part way, then forward part way.
void UserSteps::longWalk() {
    // tally is a reference, so the loop conditions see the refusal counts rise as clicks are
    // refused. The walk back stops at the first refused undo or once the check has failed.
    const RingCheck::Tally& tally = check_.tally();
    const long refusedUndos = tally.refusedUndos;
    // Half the time 110 clicks, otherwise 1 to 109.
    const int back = between(0, 1) == 0 ? 110 : between(1, 109);
    for (int k = 0; k < back && tally.refusedUndos == refusedUndos && !check_.failed(); ++k) {
        undoClick();
    }
    const long refusedRedos = tally.refusedRedos;
    // Forward is at most the planned count back and may be zero; it stops at the first refused
    // redo.
    const int forward = between(0, back);
    for (int k = 0; k < forward && tally.refusedRedos == refusedRedos && !check_.failed(); ++k) {
        redoClick();
    }
}

// Format editor

namespace {

// How the window should treat the typed text: apply the given size, take the view's size, leave
// everything as it was, or refuse it with a warning.
enum class SizeOutcome { Apply, ViewSize, Unchanged, Refused };

struct SizeText {
    QString text;
    SizeOutcome outcome;
    QSize size; // for Apply
};

} // namespace

void UserSteps::resize() {
    const int w = between(1, 64);
    const int h = between(1, 64);
    // Splits 0 to 99 into bands: 95–99 refused text, 90–94 text that changes nothing, 85–89 text
    // that falls back to the view size, 80–84 one number after a space, 70–79 one number, and 0–69
    // the plain form, e.g. 12x34 applying 12 by 34.
    const int kind = between(0, 99);
    SizeText entry{QStringLiteral("%1x%2").arg(w).arg(h), SizeOutcome::Apply, QSize(w, h)};
    if (kind >= 95) {
        entry = {oneOf<QString>({"-3x-4", "99999x2"}), SizeOutcome::Refused, {}};
    } else if (kind >= 90) {
        entry = {oneOf<QString>({"300x", "x300", "0x300", "-5x6", "256x256x256"}),
                 SizeOutcome::Unchanged,
                 {}};
    } else if (kind >= 85) {
        entry = {oneOf<QString>({"0", "x", "abc", "", "-5x5", "256X256", "7 "}),
                 SizeOutcome::ViewSize,
                 {}};
    } else if (kind >= 80) {
        // One number gives a square: " 7" expects 7 by 7.
        entry = {QStringLiteral(" %1").arg(w), SizeOutcome::Apply, QSize(w, w)};
    } else if (kind >= 70) {
        entry = {QString::number(w), SizeOutcome::Apply, QSize(w, w)};
    }
    step("open the format editor", [this] {
        gestures::click(ui_.panel("formatPanel"));
        return Expectation::none();
    });
    step("format \"" + entry.text.toStdString() + "\" and Enter", [=, this] {
        gestures::typeAndEnter(ui_.editor("formatEditor"), entry.text);
        Expectation e;
        switch (entry.outcome) {
        case SizeOutcome::Apply:
            e = Expectation::pushes(1);
            e.size = entry.size;
            break;
        case SizeOutcome::ViewSize:
            e = Expectation::pushes(1);
            // Read after the Enter, inside the step, so the expected size is the view's size after
            // the gesture.
            e.size = viewSizeNow();
            break;
        case SizeOutcome::Unchanged:
            break;
        case SizeOutcome::Refused:
            // Refused text pushes nothing and expects exactly one warning.
            e.warnings = 1;
            break;
        }
        return e;
    });
}

void UserSteps::discardResize() {
    step("open the format editor", [this] {
        gestures::click(ui_.panel("formatPanel"));
        return Expectation::none();
    });
    step("type a size and discard it by a double click", [this] {
        // keyClicks types without Enter, so the double click that follows closes the editor and
        // the typed size must have no effect.
        QTest::keyClicks(ui_.editor("formatEditor"), QStringLiteral("12x34"));
        gestures::doubleClick(ui_.editor("formatEditor"));
        return Expectation::none();
    });
}

void UserSteps::viewSize() {
    step("right click on the format panel", [this] {
        // A right click applies the view's size at once, without opening the editor: one push.
        gestures::click(ui_.panel("formatPanel"), Qt::RightButton);
        Expectation e = Expectation::pushes(1);
        e.size = viewSizeNow();
        return e;
    });
}

// Loads and the clipboard

void UserSteps::loadTexture() {
    // Drawn before the step so its description can name the file.
    const SampleFile file = oneOf(pictures_.files());
    step("load " + file.path.toStdString() + " as the texture", [&, this] {
        // Queued before the click so the open dialog the button raises gets this path; the
        // expected texture is the sample's own picture.
        prompts_.openAnswers = {file.path};
        gestures::click(ui_.button("loadTextureButton"));
        Expectation e = Expectation::pushes(1);
        e.texture = file.picture;
        return e;
    });
}

void UserSteps::failingLoad() {
    // One time in four the dialog is cancelled with an empty path, which expects no error;
    // otherwise a failing sample should raise exactly one error and push nothing.
    const bool cancel = between(0, 3) == 0;
    const QString path = cancel ? QString() : oneOf(pictures_.failing());
    QWidget* target = between(0, 1) == 0 ? static_cast<QWidget*>(ui_.button("loadTextureButton"))
                                         : anySlotButton();
    // The target is only known as a QWidget, so whether it is a slot is found by comparing it with
    // the load button.
    const bool slot = target != ui_.button("loadTextureButton");
    step((cancel ? std::string("cancel the open dialog") : "load " + path.toStdString()) +
             (slot ? " by a double click on a slot" : " as the texture"),
         [=, this] {
             prompts_.openAnswers = {path};
             slot ? gestures::doubleClick(target) : gestures::click(target);
             Expectation e;
             e.errors = cancel ? 0 : 1;
             return e;
         });
}

void UserSteps::loadSlot() {
    const SampleFile file = oneOf(pictures_.files());
    QWidget* slot = anySlotButton();
    // A slot load leaves the texture alone, so nothing is expected of the ring.
    step("load " + file.path.toStdString() + " into a slot", [&, slot, this] {
        prompts_.openAnswers = {file.path};
        gestures::doubleClick(slot);
        return Expectation::none();
    });
}

void UserSteps::selectSlot() {
    QWidget* slot = anySlotButton();
    step("click on a slot", [=] {
        gestures::click(slot);
        return Expectation::none();
    });
}

void UserSteps::copyToClipboard() {
    step("copy the texture to the clipboard", [this] {
        gestures::click(ui_.button("copyButton"));
        // The clipboard model is the texture read just after the copy click; the two paste actions
        // use whether it is set and, for the texture, its picture.
        clipboard_ = ui_.texture();
        return Expectation::none();
    });
}

void UserSteps::textureFromClipboard() {
    step("right click on Textur laden", [this] {
        gestures::click(ui_.button("loadTextureButton"), Qt::RightButton);
        Expectation e;
        // Without an earlier copy the paste expects one error and no push.
        if (clipboard_) {
            e = Expectation::pushes(1);
            e.texture = *clipboard_;
        } else {
            e.errors = 1;
        }
        return e;
    });
}

void UserSteps::slotFromClipboard() {
    QWidget* slot = anySlotButton();
    step("right click on a slot", [=, this] {
        gestures::click(slot, Qt::RightButton);
        Expectation e;
        // Pasting into a slot never touches the ring; it only errs when nothing was copied.
        e.errors = clipboard_ ? 0 : 1;
        return e;
    });
}

// Settings

void UserSteps::clear() {
    step("Textur löschen", [this] {
        gestures::click(ui_.button("clearButton"));
        Expectation e = Expectation::pushes(1);
        const editor::Bitmap& t = ui_.texture();
        // The expected texture keeps the current size and is filled with the base colour as read
        // from the window after the click.
        e.texture = editor::Bitmap(t.width(), t.height(), ui_.baseColor());
        return e;
    });
}

void UserSteps::togglePreview() {
    step("Parkett-Anzeige", [this] {
        gestures::click(ui_.toggle("parquetButton"));
        return Expectation::none();
    });
}

void UserSteps::toggleBaseColor() {
    step("right click on Grundfarbe", [this] {
        gestures::click(ui_.button("baseColorButton"), Qt::RightButton);
        return Expectation::none();
    });
}

void UserSteps::chooseBaseColor() {
    std::optional<editor::Rgb> answer;
    // Four times in five a palette colour is queued as the answer; otherwise an empty optional is
    // queued.
    if (between(0, 4) > 0) {
        answer = oneOf(SamplePictures::palette());
    }
    step("choose a base colour", [=, this] {
        prompts_.colorAnswers = {answer};
        gestures::click(ui_.button("baseColorButton"));
        return Expectation::none();
    });
}

void UserSteps::blendMode() {
    // One of the three blend buttons, each equally likely.
    QWidget* button = oneOf<QWidget*>(
        {ui_.toggle("copyMode"), ui_.toggle("darkerMode"), ui_.toggle("lighterMode")});
    step("blend mode", [=] {
        gestures::click(button);
        return Expectation::none();
    });
}

void UserSteps::toggleSeamless() {
    // Pushes nothing itself, but dropsAt reads this toggle, so it changes how many parts later
    // drops paint.
    step("Nahtlose Textur", [this] {
        gestures::click(ui_.toggle("seamlessToggle"));
        return Expectation::none();
    });
}

void UserSteps::orientationMode() {
    QWidget* button = oneOf<QWidget*>({ui_.toggle("mirrorToggle"), ui_.toggle("rotateToggle")});
    step("Spiegeln or Drehen", [=] {
        gestures::click(button);
        return Expectation::none();
    });
}

void UserSteps::resetStepLimit() {
    // A right click on the step panel expects no change to the ring.
    step("right click on the step panel", [this] {
        gestures::click(ui_.panel("stepPanel"), Qt::RightButton);
        return Expectation::none();
    });
}
