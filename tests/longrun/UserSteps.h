#pragma once

#include "Expectation.h"

#include "MainWindowAccess.h"

#include <QPoint>
#include <QSize>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

class RingCheck;
class SamplePictures;
class QWidget;
namespace platform {
class ScriptedPrompts;
}

// The user's side of the long run: each action is a few gestures on the real window, every
// gesture framed as a step of the ring check with what it should do to the ring.
class UserSteps {
public:
    UserSteps(MainWindow& window, platform::ScriptedPrompts& prompts, RingCheck& check,
              const SamplePictures& pictures, std::uint64_t seed);

    // One action, drawn by weight.
    void any();
    // "Ende", at times while a fill runs. Not a step of the check: the ring goes with the window.
    void endEditor();

private:
    using Action = void (UserSteps::*)();
    struct Choice {
        int weight;
        Action action;
    };

    // Fills
    void randomFill();
    void singleStep();
    void freeAreaFill();
    void remainingAreaFill();
    void fillWithStepInside();
    void stopFill();
    void setStepLimit(int steps);
    bool countsPaints(const QWidget* button) const;
    Expectation fillOutcome(const QWidget* button, int steps) const;

    // The texture under the pointer
    void drop();
    void doubleClickDrop();
    void dragWithPick();
    void pick();
    QPoint pointInTexture();
    QPoint dropPoint();
    Expectation dropsAt(QPoint at, int drops, int paintCounter) const;
    void dragStep(const std::string& what, QPoint from, QPoint to, Qt::MouseButton button);

    // Undo ring
    void undoClick();
    void redoClick();
    void undoDoubleClick();
    void redoDoubleClick();
    void undoKey();
    void redoKey();
    void keyInOpenEditor();
    void longWalk();
    void walkClick(QWidget* button, Walk walk, int clicks);
    void walkKey(Qt::Key key, Walk walk);

    // Format editor
    void resize();
    void discardResize();
    void viewSize();

    // Loads and the clipboard
    void loadTexture();
    void failingLoad();
    void loadSlot();
    void selectSlot();
    void copyToClipboard();
    void textureFromClipboard();
    void slotFromClipboard();

    // Settings
    void clear();
    void togglePreview();
    void toggleBaseColor();
    void chooseBaseColor();
    void blendMode();
    void toggleSeamless();
    void orientationMode();
    void resetStepLimit();

    // The helpers the actions share
    int between(int low, int high);
    template <typename T> T oneOf(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(between(0, static_cast<int>(items.size()) - 1))];
    }
    QSize viewSizeNow() const;
    QWidget* anySlotButton();
    // One gesture framed as a step: `act` makes it and says what it should have done.
    void step(std::string what, const std::function<Expectation()>& act);

    Action draw(const std::vector<Choice>& table);
    static const std::vector<Choice>& choices();
    static const std::vector<Choice>& stepsInsideFill();

    MainWindow& window_;
    MainWindowAccess ui_;
    platform::ScriptedPrompts& prompts_;
    RingCheck& check_;
    const SamplePictures& pictures_;
    std::mt19937_64 random_;
    std::optional<editor::Bitmap> clipboard_; // the picture last copied, if any
};
