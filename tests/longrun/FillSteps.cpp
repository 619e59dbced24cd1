#include "UserSteps.h"

#include "Gestures.h"
#include "RingCheck.h"

#include "app/TftMain.h"
#include "controls/TColorButton.h"
#include "controls/TGroupColorButton.h"
#include "platform/Edit.h"
#include "platform/Panel.h"

#include <QCoreApplication>
#include <QThread>

namespace {

// A fill by "Freiflächen füllen" or "Restflächen füllen" pushes after every tenth paint and at
// its end; a placement paints at most four parts, and a step taken inside the fill may have
// left the counter at up to 9.
int mostPushesOf(int placements) {
    return (9 + 4 * placements) / 10 + 1;
}

} // namespace

// Every fill runs under a step limit, so that each one ends on its own.
void UserSteps::setStepLimit(int steps) {
    step("step limit " + std::to_string(steps), [=, this] {
        gestures::click(window_.pStp);
        gestures::typeAndEnter(window_.eStp, QString::number(steps));
        return Expectation::none();
    });
}

bool UserSteps::countsPaints(const QWidget* button) const {
    return button == window_.bFre || button == window_.bRst;
}

// "Zufällige Füllung" and "Schritte" suspend the paint counter and push once, at the end. The
// other fills push at their end unless their last paint just did.
Expectation UserSteps::fillOutcome(const QWidget* button, int steps) const {
    if (!countsPaints(button)) {
        Expectation e = Expectation::pushes(1);
        e.paintCnt = 10;
        return e;
    }
    Expectation e;
    e.minPushes = window_.PaintCnt > 0 ? 1 : 0;
    e.maxPushes = mostPushesOf(steps);
    return e;
}

void UserSteps::randomFill() {
    const int steps = between(1, 40);
    setStepLimit(steps);
    const bool twice = between(0, 4) == 0;
    step(twice ? "double click on Zufällige Füllung" : "Zufällige Füllung", [=, this] {
        twice ? gestures::doubleClick(window_.bSet) : gestures::click(window_.bSet);
        return fillOutcome(window_.bSet, steps);
    });
}

void UserSteps::singleStep() {
    step("Schritte", [this] {
        gestures::click(window_.bStp);
        return fillOutcome(window_.bStp, 1);
    });
}

void UserSteps::freeAreaFill() {
    const int steps = between(1, 60);
    setStepLimit(steps);
    step("Freiflächen füllen", [=, this] {
        gestures::click(window_.bFre);
        return fillOutcome(window_.bFre, steps);
    });
}

void UserSteps::remainingAreaFill() {
    const int steps = between(1, 60);
    setStepLimit(steps);
    step("Restflächen füllen", [=, this] {
        gestures::click(window_.bRst);
        return fillOutcome(window_.bRst, steps);
    });
}

// A click on "Zufällige Füllung" while a fill runs ends it; with none running, it starts one.
void UserSteps::stopFill() {
    step("Zufällige Füllung inside a fill", [this] {
        gestures::click(window_.bSet);
        return fillOutcome(window_.bSet, 0);
    });
}

const std::vector<UserSteps::Choice>& UserSteps::stepsInsideFill() {
    static const std::vector<Choice> table{
        {3, &UserSteps::undoClick},     {2, &UserSteps::redoClick},
        {3, &UserSteps::drop},          {1, &UserSteps::clear},
        {1, &UserSteps::resize},        {1, &UserSteps::loadTexture},
        {1, &UserSteps::blendMode},     {1, &UserSteps::toggleBaseColor},
        {1, &UserSteps::togglePreview}, {1, &UserSteps::stopFill},
        {1, &UserSteps::singleStep},
    };
    return table;
}

// The fill lets pending input through after a pass; a step posted before the click arrives
// there, after the first pass (or after the fill, if it makes none).
void UserSteps::fillWithStepInside() {
    QWidget* button = oneOf<QWidget*>({window_.bSet, window_.bStp, window_.bFre, window_.bRst});
    const int steps = between(1, 40);
    setStepLimit(steps);
    const Action action = draw(stepsInsideFill());
    const int earlyPushes = countsPaints(button) ? mostPushesOf(steps) : 0;
    bool ran = false;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [=, this, &ran] {
            ran = true;
            if (check_.catchUp(earlyPushes)) {
                (this->*action)();
            }
        },
        Qt::QueuedConnection);
    // The fill dispatches at most once a millisecond; this makes its first pass do so.
    QThread::msleep(2);
    const auto* panel = static_cast<platform::Panel*>(button);
    step(panel->caption().toStdString() + " with a step inside", [=, this] {
        gestures::click(button);
        return fillOutcome(button, steps);
    });
    if (!ran) {
        QCoreApplication::sendPostedEvents();
    }
}

// Closing while a fill runs lets the fill finish its last pass and push; only then may the ring
// go.
void UserSteps::endEditor() {
    if (between(0, 1) == 0) {
        gestures::click(window_.bEnd);
        return;
    }
    setStepLimit(between(1, 40));
    QWidget* button = oneOf<QWidget*>({window_.bSet, window_.bFre, window_.bRst});
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this] { gestures::click(window_.bEnd); },
        Qt::QueuedConnection);
    QThread::msleep(2);
    gestures::click(button);
    QCoreApplication::sendPostedEvents();
}
