/*
 * Fills the texture by placing pieces from the pressed slots at random. bSetClick gathers every
 * slot that is down and has a picture, then calls fillPass as long as bSet stays down. Each
 * fillPass chooses a slot, an orientation and a position, places the piece there if allowed, and
 * ends the run by releasing bSet. A run ends when the steps run out, when too many places in a row
 * are taken, or when the scan reaches the end. The user can also end it, since
 * processMessagesNowAndThen lets clicks through between passes. bFre places only on base-coloured
 * pixels; bRst also walks them in row order.
 */
#include "app/TftMain.h"

#include "controls/TColorButton.h"
#include "controls/TGroupBmpButton.h"
#include "controls/TGroupColorButton.h"
#include "editor/EditorText.h"
#include "editor/Orientation.h"
#include "platform/Dispatch.h"
#include "platform/ImageControl.h"
#include "platform/Panel.h"

#include <cstdint>
#include <vector>

struct TftMain::FillRun {
    std::vector<const platform::ImageControl*> pictures; // fixed at the start of the run
    int steps = 0;                                       // 0 or less: no limit
    // Places found taken in a row; reset by each placement.
    int misses = 0;
    // The scan position in row-major order, used while bRst is down.
    int scanX = 0;
    int scanY = 0;
};

void TftMain::bSetClick(Sender sender) {
    FillRun run;
    for (int k = 0; k < 10; ++k) {
        if (slotButtons_[k]->Down() && !slotImages_[k]->picture().empty()) {
            run.pictures.push_back(slotImages_[k]);
        }
    }
    if (sender == bStp) {
        run.steps = 1;
        // bStp makes exactly one placement.
        bSet->setDown(true);
    } else {
        // A caption that is no number, such as "oo", gives the default 0, which means no limit.
        run.steps = editor::strToIntDef(pStp->caption().toStdString(), 0);
    }
    if (bTst->Down()) {
        // With the parquet preview on, bSet is released before the loop, so no placement happens.
        bSet->setDown(false);
    }
    // Only a count still above zero after the run makes it end with an undo push.
    PaintCnt = (sender == bStp || sender == bSet) ? 10 : 0;

    // A close during the fill frees the ring only once the outermost run has returned, on
    // every path out.
    struct RunningFill {
        TftMain& window;
        explicit RunningFill(TftMain& w) : window(w) { ++window.fillDepth_; }
        ~RunningFill() {
            --window.fillDepth_;
            window.releaseRingAfterClose();
        }
    } running(*this);
    while (bSet->Down() && !run.pictures.empty()) {
        fillPass(sender, run);
    }
    bFre->setDown(false);
    bRst->setDown(false);
    if (PaintCnt > 0) {
        bUndoRedo(sender);
    }
}

// fillDepth_ counts runs nested through message processing; the ring is freed only when the window
// has closed and none of them is still running.
void TftMain::releaseRingAfterClose() {
    if (closed_ && fillDepth_ == 0) {
        undoRing.reset();
    }
}

bool TftMain::isFree(int x, int y) {
    const editor::Bitmap& tex = texture();
    // A pixel is free only inside the texture and in the base colour exactly.
    return x >= 0 && y >= 0 && x < tex.width() && y < tex.height() &&
           tex.pixel(x, y) == baseColor();
}

void TftMain::fillPass(Sender sender, FillRun& run) {
    const int n = static_cast<int>(run.pictures.size());
    const platform::ImageControl* slot = run.pictures[random.below(n)];
    int code = 0;
    if (bMir->Down()) {
        // Code 0 or 1 with mirroring, any of the eight codes with rotation, 0 otherwise.
        code = random.below(2);
    } else if (bRot->Down()) {
        code = random.below(8);
    }
    editor::orientPiece(piece(), slot->picture(), code);

    const int tw = iBld->width();
    const int th = iBld->height();
    int x = run.scanX;
    int y = run.scanY;
    if (!bRst->Down()) {
        x = random.below(tw);
        y = random.below(th);
    }
    if ((bFre->Down() || bRst->Down()) && !isFree(x, y)) {
        ++run.misses;
        // The limit is 1 % of the texture, computed in 64 bits so the product cannot overflow. For
        // example, at 1000 × 800 the run stops at the 8001st miss in a row.
        if (std::int64_t{tw} * th / 100 < run.misses) {
            bSet->setDown(false);
        }
    } else {
        run.misses = 0;
        bSetFormat(sender, x, y, piece().width(), piece().height());
        // Steps of 0 or less never count down, so the run is unlimited.
        if (run.steps > 0 && --run.steps == 0) {
            bSet->setDown(false);
        }
    }
    if (bRst->Down()) {
        advanceScan(run);
    }
    platform::processMessagesNowAndThen();
}

void TftMain::advanceScan(FillRun& run) {
    const int tw = iBld->width();
    const int th = iBld->height();
    // A free pixel at the current position is kept, so the next pass tries it again. Reaching past
    // the last row ends the run.
    while (run.scanY < th && !isFree(run.scanX, run.scanY)) {
        if (++run.scanX >= tw) {
            run.scanX = 0;
            ++run.scanY;
        }
    }
    if (run.scanY >= th) {
        bSet->setDown(false);
    }
}

void TftMain::bFreClick(Sender sender) {
    // Starts a fill with bFre as sender and releases the button afterwards; bRstClick does the
    // same with bRst.
    if (bFre->Down()) {
        bSet->setDown(true);
        bSetClick(sender);
        bFre->setDown(false);
    }
}

void TftMain::bRstClick(Sender sender) {
    if (bRst->Down()) {
        bSet->setDown(true);
        bSetClick(sender);
        bRst->setDown(false);
    }
}

void TftMain::bSetDblClick(Sender) {
    // Pending events are handled before the fill's bSet is released.
    platform::processMessages();
    bSet->setDown(false);
}
