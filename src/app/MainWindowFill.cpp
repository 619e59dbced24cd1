#include "MainWindow.h"

#include "platform/Dispatch.h"
#include "widgets/ToggleButton.h"

// The window's side of a fill run: the run goes on while randomFillButton is down, and pending
// events run after every pass, so a click there can end the run or change a setting the next
// pass reads from the model.
class MainWindow::WindowFillControl final : public editor::FrontEndFillControl {
public:
    explicit WindowFillControl(MainWindow& window)
        : window_(window), first_(window.session_.stampCount()) {}

    bool running() override { return window_.randomFillButton->isDown(); }
    void stop() override { window_.randomFillButton->setDown(false); }
    void afterPass() override {
        showProgress(false);
        platform::processPendingEventsNowAndThen();
    }
    void showProgress(bool now) {
        window_.showFillProgress(window_.session_.stampCount() - first_, now);
    }

private:
    MainWindow& window_;
    std::int64_t first_;
};

// The random fill's own button is already down from its click (or up, when the click ended a
// running fill: the run is then empty); the others set it down.
void MainWindow::startFill(editor::FillKind kind) {
    if (kind != editor::FillKind::Anywhere) {
        randomFillButton->setDown(true);
    }
    runFill([this, kind](editor::FrontEndFillControl& control) { session_.fill(kind, control); });
}

void MainWindow::takeOneStep() {
    randomFillButton->setDown(true);
    runFill([this](editor::FrontEndFillControl& control) { session_.fillOneStep(control); });
}

// Runs while randomFillButton is down, handing control to pending events after every pass: a
// click on a fill button, the parquet preview or "Ende" takes effect within the run. A fill
// started from such an event runs inside this one.
void MainWindow::runFill(const std::function<void(editor::FrontEndFillControl&)>& fill) {
    if (parquetButton->isDown()) {
        randomFillButton->setDown(false);
    }
    // A close during the fill frees the history only once the outermost run has returned, on
    // every path out.
    struct RunningFill {
        MainWindow& window;
        explicit RunningFill(MainWindow& w) : window(w) { ++window.fillDepth_; }
        ~RunningFill() {
            --window.fillDepth_;
            window.releaseRingAfterClose();
        }
    } running(*this);
    WindowFillControl control(*this);
    fill(control);
    control.showProgress(true);
    freeFillButton->setDown(false);
    remainingFillButton->setDown(false);
}

// A click that sets an area fill's button down starts that fill; one that sets it up does
// nothing here, and the running fill reads the kind at its next pass.
void MainWindow::startAreaFill(editor::FillKind kind, widgets::ToggleButton* toggle) {
    if (toggle->isDown()) {
        startFill(kind);
    }
}

// The first click of the double click has started a fill; this ends it once the events
// already waiting have been handled.
void MainWindow::endFillAfterPendingEvents() {
    platform::processPendingEvents();
    randomFillButton->setDown(false);
}

void MainWindow::releaseRingAfterClose() {
    if (closed_ && fillDepth_ == 0) {
        session_.releaseHistory();
    }
}
