/*
 * Drives one run of the editor: builds the window with scripted prompts, the RingCheck and the
 * user driver, all from one seed, then shows the window. run lets the driver take random steps
 * until enough have been verified or one fails, compares the whole ring every kEntriesEvery steps
 * and at the end, and reports progress against the run's total. Last of all, end closes the editor
 * through "Ende" and checks that the window and its ring are gone.
 */
#include "Session.h"

#include "widgets/PanelButton.h"
#include "widgets/PictureView.h"
#include "widgets/ToggleButton.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>

#include <iostream>

namespace {

constexpr int kEntriesEvery = 100; // steps between comparisons of the whole ring
constexpr int kProgressEvery = 1000;

std::string upOrDown(const widgets::ToggleButton* button) {
    return button->isChecked() ? "down" : "up";
}

} // namespace

Session::Session(std::uint64_t seed, const SamplePictures& pictures, bool trace)
    : window_(prompts_), check_(window_, prompts_),
      user_(window_, prompts_, check_, pictures, seed) {
    check_.trace(trace);
    ui_.random().seed(seed);
    window_.show();
    window_.activateWindow();
    // Only reported; the session goes on even if the window is not active.
    if (!QTest::qWaitForWindowActive(&window_)) {
        std::cerr << "longrun: the window did not become active\n";
    }
    // Nothing copied yet: a load from the clipboard must fail until the texture is copied.
    QGuiApplication::clipboard()->setText(QStringLiteral("kein Bild"));
}

bool Session::run(int steps, int done) {
    QElapsedTimer clock;
    clock.start();
    int nextEntries = kEntriesEvery;
    // Progress is aligned to the run's total: with 2500 steps done, the first line is printed
    // after 500 more, at 3000.
    int nextProgress = kProgressEvery - done % kProgressEvery;
    // One call of any may verify nested steps too, so the count can jump past a mark; that is why
    // the marks are compared with >=.
    while (check_.steps() < steps && !check_.failed()) {
        user_.any();
        if (check_.steps() >= nextEntries) {
            check_.compareAllEntries();
            nextEntries += kEntriesEvery;
        }
        if (check_.steps() >= nextProgress) {
            std::cout << done + check_.steps() << " steps\n" << std::flush;
            nextProgress += kProgressEvery;
        }
    }
    // Short-circuiting means the editor is closed only when every check passed.
    return !check_.failed() && check_.compareAllEntries() && end();
}

// "Ende" closes the window, and the close releases the ring.
bool Session::end() {
    user_.endEditor();
    // A null ring means the close has released it.
    if (window_.isVisible() || ui_.undoRing()) {
        std::cerr << "longrun: Ende left the window open or the ring in place\n";
        return false;
    }
    return true;
}

std::string Session::describeWindow() const {
    // The state printed in a failure report, beside the history of steps.
    const editor::Bitmap& piece = ui_.image("pieceImage")->picture();
    return "paint counter " + std::to_string(modelledCounter(ui_.paintCounter())) + ", piece " +
           std::to_string(piece.width()) + "x" + std::to_string(piece.height()) +
           ", Zufällige Füllung " + upOrDown(ui_.toggle("randomFillButton")) +
           ", Nahtlose Textur " + upOrDown(ui_.toggle("seamlessToggle")) + ", Parkett-Anzeige " +
           upOrDown(ui_.toggle("parquetButton"));
}
