#include "MainWindow.h"

#include "editor/EditorText.h"
#include "editor/FillHost.h"
#include "editor/RandomFill.h"
#include "platform/Dispatch.h"
#include "widgets/BevelPanel.h"
#include "widgets/PictureView.h"
#include "widgets/SlotButton.h"
#include "widgets/ToggleButton.h"

#include <vector>

// The window's side of a fill run: the settings come from the controls at every pass, the run
// goes on while randomFillButton is down, and pending events run after every pass, so a click
// there can end the run or change what the next pass does.
class MainWindow::WindowFillHost final : public editor::FillHost {
public:
    explicit WindowFillHost(MainWindow& window) : window_(window) {}

    editor::FillSettings settings() override { return window_.fillSettings(); }
    bool running() override { return window_.randomFillButton->isDown(); }
    void stop() override { window_.randomFillButton->setDown(false); }
    void afterPass() override { platform::processPendingEventsNowAndThen(); }
    void painted(const editor::PaintPart& part) override {
        window_.textureImage->changed(QRect(part.x, part.y, part.w, part.h));
    }
    void snapshotDue() override { window_.recordSnapshot(); }

private:
    MainWindow& window_;
};

// Runs while randomFillButton is down, handing control to pending events after every pass: a
// click on a fill button, the parquet preview or "Ende" takes effect within the run. A fill
// started from such an event runs inside this one.
void MainWindow::startFill(FillKind kind) {
    const int steps =
        kind == FillKind::OneStep ? 1 : editor::parseIntOr(stepPanel->caption().toStdString(), 0);
    if (kind != FillKind::Random) {
        randomFillButton->setDown(true);
    }
    if (parquetButton->isDown()) {
        randomFillButton->setDown(false);
    }
    // 10 holds the paint counter: the random fill and the single step record one snapshot at
    // the end, the area fills one every tenth paint and one for the rest.
    paintCounter_ = (kind == FillKind::Random || kind == FillKind::OneStep) ? 10 : 0;

    // A close during the fill frees the ring only once the outermost run has returned, on
    // every path out.
    struct RunningFill {
        MainWindow& window;
        explicit RunningFill(MainWindow& w) : window(w) { ++window.fillDepth_; }
        ~RunningFill() {
            --window.fillDepth_;
            window.releaseRingAfterClose();
        }
    } running(*this);
    WindowFillHost host(*this);
    editor::RandomFill fill(texture(), piece(), random_, host, fillSlots(), steps);
    // The counter is the window's own, so a placement by hand between two passes, or a fill
    // started inside this one, counts along.
    fill.run(paintCounter_);
    freeFillButton->setDown(false);
    remainingFillButton->setDown(false);
}

// A click that sets an area fill's button down starts that fill; one that sets it up does
// nothing here, and the running fill reads the button at its next pass.
void MainWindow::startAreaFill(FillKind kind, widgets::ToggleButton* toggle) {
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
        undoRing_.reset();
    }
}

// The pictures of the slots whose buttons are down, in slot order, fixed for one run. A slot
// loaded during the run keeps its place: its picture is the same object with new pixels.
std::vector<const editor::Bitmap*> MainWindow::fillSlots() const {
    std::vector<const editor::Bitmap*> pictures;
    for (int k = 0; k < kSlotCount; ++k) {
        if (slotButtons[k]->isDown()) {
            pictures.push_back(&slotImages[k]->picture());
        }
    }
    return pictures;
}

// The remaining kind wins over the free kind, mirror over rotate, as the buttons are read.
editor::FillSettings MainWindow::fillSettings() const {
    editor::FillSettings s;
    if (remainingFillButton->isDown()) {
        s.kind = editor::FillKind::Remaining;
    } else if (freeFillButton->isDown()) {
        s.kind = editor::FillKind::Free;
    }
    if (mirrorToggle->isDown()) {
        s.orientation = editor::OrientationMode::Mirror;
    } else if (rotateToggle->isDown()) {
        s.orientation = editor::OrientationMode::Rotate;
    }
    s.seamless = seamlessToggle->isDown();
    s.blend = blendMode();
    s.base = baseColor();
    return s;
}
