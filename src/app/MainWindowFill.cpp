#include "MainWindow.h"

#include "controls/SlotButton.h"
#include "controls/ToggleButton.h"
#include "editor/EditorText.h"
#include "editor/Orientation.h"
#include "platform/Dispatch.h"
#include "platform/ImageControl.h"
#include "platform/Panel.h"

#include <cstdint>
#include <vector>

struct MainWindow::FillRun {
    std::vector<const platform::ImageControl*> pictures; // fixed at the start of the run
    int steps = 0;                                       // 0 or less: no limit
    int misses = 0;
    int scanX = 0;
    int scanY = 0;
};

// Runs while randomFillButton is down, handing control to pending events after every pass: a
// click on a fill button, the parquet preview or "Ende" takes effect within the run. A fill
// started from such an event runs inside this one.
void MainWindow::startFill(FillKind kind) {
    FillRun run;
    for (int k = 0; k < kSlotCount; ++k) {
        if (slotButtons[k]->isDown() && !slotImages[k]->picture().empty()) {
            run.pictures.push_back(slotImages[k]);
        }
    }
    if (kind == FillKind::OneStep) {
        run.steps = 1;
    } else {
        run.steps = editor::parseIntOr(stepPanel->caption().toStdString(), 0);
    }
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
    while (randomFillButton->isDown() && !run.pictures.empty()) {
        fillPass(run);
    }
    freeFillButton->setDown(false);
    remainingFillButton->setDown(false);
    if (paintCounter_ > 0) {
        recordSnapshot();
    }
}

// A click that sets an area fill's button down starts that fill; one that sets it up does
// nothing here, and the running fill reads the button at its next pass.
void MainWindow::startAreaFill(FillKind kind, controls::ToggleButton* toggle) {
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

bool MainWindow::isFree(int x, int y) {
    return onTexture(x, y) && texture().pixel(x, y) == baseColor();
}

void MainWindow::fillPass(FillRun& run) {
    const int n = static_cast<int>(run.pictures.size());
    const platform::ImageControl* slot = run.pictures[random_.below(n)];
    int orientation = 0;
    if (mirrorToggle->isDown()) {
        orientation = random_.below(2);
    } else if (rotateToggle->isDown()) {
        orientation = random_.below(8);
    }
    editor::orientPiece(piece(), slot->picture(), orientation);

    const int tw = textureImage->width();
    const int th = textureImage->height();
    int x = run.scanX;
    int y = run.scanY;
    if (!remainingFillButton->isDown()) {
        x = random_.below(tw);
        y = random_.below(th);
    }
    if ((freeFillButton->isDown() || remainingFillButton->isDown()) && !isFree(x, y)) {
        ++run.misses;
        if (std::int64_t{tw} * th / 100 < run.misses) {
            randomFillButton->setDown(false);
        }
    } else {
        run.misses = 0;
        placePiece(x, y);
        if (run.steps > 0 && --run.steps == 0) {
            randomFillButton->setDown(false);
        }
    }
    if (remainingFillButton->isDown()) {
        advanceScan(run);
    }
    platform::processPendingEventsNowAndThen();
}

void MainWindow::advanceScan(FillRun& run) {
    const int tw = textureImage->width();
    const int th = textureImage->height();
    while (run.scanY < th && !isFree(run.scanX, run.scanY)) {
        if (++run.scanX >= tw) {
            run.scanX = 0;
            ++run.scanY;
        }
    }
    if (run.scanY >= th) {
        randomFillButton->setDown(false);
    }
}
