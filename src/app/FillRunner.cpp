#include "FillRunner.h"

#include "editor/fill/Coverage.h"
#include "platform/Dispatch.h"
#include "widgets/StatusLine.h"
#include "widgets/ToggleButton.h"

#include <algorithm>

// The run's side of the window: it goes on while the fill's button is down, and pending events
// run after every pass.
class FillRunner::RunControl final : public editor::FillControl {
public:
    explicit RunControl(FillRunner& runner)
        : runner_(runner), first_(runner.session_.stampCount()) {}

    bool running() override { return runner_.running(); }
    void stop() override { runner_.stop(); }
    void afterPass() override {
        showProgress(false);
        platform::processPendingEventsNowAndThen();
    }
    void showProgress(bool now) {
        runner_.showProgress(runner_.session_.stampCount() - first_, now);
    }

private:
    FillRunner& runner_;
    std::int64_t first_;
};

FillRunner::FillRunner(editor::TextureSession& session, const MainWindowControls& controls)
    : session_(session), c_(controls) {}

bool FillRunner::running() const {
    return c_.randomFillButton->isDown();
}

void FillRunner::stop() {
    c_.randomFillButton->setDown(false);
}

// The random fill's own button is already down from its click (or up, when the click ended a
// running fill: the run is then empty); the others set it down.
void FillRunner::start(editor::FillKind kind) {
    if (kind != editor::FillKind::Anywhere) {
        c_.randomFillButton->setDown(true);
    }
    run([this, kind](editor::FillControl& control) { session_.fill(kind, control); });
}

void FillRunner::takeOneStep() {
    c_.randomFillButton->setDown(true);
    run([this](editor::FillControl& control) { session_.fillOneStep(control); });
}

// A click on "Ende" or the parquet preview takes effect within the run.
void FillRunner::run(const std::function<void(editor::FillControl&)>& fill) {
    if (c_.parquetButton->isDown()) {
        stop();
    }
    // A close during the fill frees the history only once the outermost run has returned, on
    // every path out.
    struct Depth {
        FillRunner& runner;
        explicit Depth(FillRunner& r) : runner(r) { ++runner.depth_; }
        ~Depth() {
            --runner.depth_;
            runner.releaseRingAfterClose();
        }
    } depth(*this);
    RunControl control(*this);
    fill(control);
    control.showProgress(true);
    c_.freeFillButton->setDown(false);
    c_.remainingFillButton->setDown(false);
}

// A click that sets an area fill's button down starts that fill; one that sets it up does
// nothing here, and the running fill reads the kind at its next pass.
void FillRunner::startAreaFill(editor::FillKind kind, widgets::ToggleButton* toggle) {
    if (toggle->isDown()) {
        start(kind);
    }
}

// The first click of the double click has started a fill; this ends it once the events
// already waiting have been handled.
void FillRunner::stopAfterPendingEvents() {
    platform::processPendingEvents();
    stop();
}

// A fill may be running below this close, inside its dispatch of events.
void FillRunner::close() {
    closed_ = true;
    stop();
    releaseRingAfterClose();
}

void FillRunner::releaseRingAfterClose() {
    if (closed_ && depth_ == 0) {
        session_.releaseHistory();
    }
}

// While a fill runs: its stamps so far and the free area left, counted anew now and then (or
// `now`), as a full count costs about as much as a few stamps.
void FillRunner::showProgress(std::int64_t placed, bool now) {
    if (!now && progressClock_.isValid() && progressClock_.elapsed() < 200) {
        return;
    }
    progressClock_.start();
    const editor::Bitmap& t = session_.texture();
    editor::Coverage coverage;
    coverage.follow(t, session_.settings().base, session_.stampSettings().tolerance);
    const double area = double(t.width()) * t.height();
    const double free = area > 0 ? 100.0 * double(coverage.freeLeft()) / area : 0.0;
    c_.statusLine->setText(widgets::StatusLine::Field::Fill,
                           QStringLiteral("Stempel: %1 · frei: %2 %")
                               .arg(std::max<std::int64_t>(placed, 0))
                               .arg(QString::number(free, 'f', 1).replace(u'.', u',')));
}
