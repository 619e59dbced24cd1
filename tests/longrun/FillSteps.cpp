#include "UserSteps.h"

#include "Gestures.h"
#include "RingCheck.h"

#include "MainWindowAccess.h"
#include "widgets/BevelPanel.h"
#include "widgets/CaptionEdit.h"
#include "widgets/PanelButton.h"
#include "widgets/ToggleButton.h"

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
        gestures::click(ui_.panel("stepPanel"));
        gestures::typeAndEnter(ui_.editor("stepEditor"), QString::number(steps));
        return Expectation::none();
    });
}

bool UserSteps::countsPaints(const QWidget* button) const {
    return button == ui_.toggle("freeFillButton") || button == ui_.toggle("remainingFillButton");
}

// "Zufällige Füllung" and "Schritte" suspend the paint counter and push once, at the end. The
// other fills push at their end unless their last paint just did.
Expectation UserSteps::fillOutcome(const QWidget* button, int steps) const {
    if (!countsPaints(button)) {
        Expectation e = Expectation::pushes(1);
        e.paintCounter = kCountingSuspended;
        return e;
    }
    Expectation e;
    e.minPushes = modelledCounter(ui_.paintCounter()) > 0 ? 1 : 0;
    e.maxPushes = mostPushesOf(steps);
    return e;
}

void UserSteps::randomFill() {
    const int steps = between(1, 40);
    setStepLimit(steps);
    const bool twice = between(0, 4) == 0;
    step(twice ? "double click on Zufällige Füllung" : "Zufällige Füllung", [=, this] {
        twice ? gestures::doubleClick(ui_.toggle("randomFillButton"))
              : gestures::click(ui_.toggle("randomFillButton"));
        return fillOutcome(ui_.toggle("randomFillButton"), steps);
    });
}

void UserSteps::singleStep() {
    step("Schritte", [this] {
        gestures::click(ui_.button("stepButton"));
        return fillOutcome(ui_.button("stepButton"), 1);
    });
}

void UserSteps::freeAreaFill() {
    const int steps = between(1, 60);
    setStepLimit(steps);
    step("Freiflächen füllen", [=, this] {
        gestures::click(ui_.toggle("freeFillButton"));
        return fillOutcome(ui_.toggle("freeFillButton"), steps);
    });
}

void UserSteps::remainingAreaFill() {
    const int steps = between(1, 60);
    setStepLimit(steps);
    step("Restflächen füllen", [=, this] {
        gestures::click(ui_.toggle("remainingFillButton"));
        return fillOutcome(ui_.toggle("remainingFillButton"), steps);
    });
}

// A click on "Zufällige Füllung" while a fill runs ends it; with none running, it starts one.
void UserSteps::stopFill() {
    step("Zufällige Füllung inside a fill", [this] {
        gestures::click(ui_.toggle("randomFillButton"));
        return fillOutcome(ui_.toggle("randomFillButton"), 0);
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
    QWidget* button =
        oneOf<QWidget*>({ui_.toggle("randomFillButton"), ui_.button("stepButton"),
                         ui_.toggle("freeFillButton"), ui_.toggle("remainingFillButton")});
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
    const auto* panel = static_cast<widgets::BevelPanel*>(button);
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
        gestures::click(ui_.button("endButton"));
        return;
    }
    setStepLimit(between(1, 40));
    QWidget* button = oneOf<QWidget*>({ui_.toggle("randomFillButton"), ui_.toggle("freeFillButton"),
                                       ui_.toggle("remainingFillButton")});
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [this] { gestures::click(ui_.button("endButton")); },
        Qt::QueuedConnection);
    QThread::msleep(2);
    gestures::click(button);
    QCoreApplication::sendPostedEvents();
}
