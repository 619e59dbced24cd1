#pragma once

#include "MainWindowControls.h"

#include "editor/fill/FillControl.h"
#include "editor/session/TextureSession.h"

#include <QElapsedTimer>

#include <cstdint>
#include <functional>

// The window's fills. A fill runs while "Zufällige Füllung" is down, whichever button started
// it, and hands control to pending events after every pass: a click there can end the run or
// change a setting the next pass reads from the model. A fill started from such an event runs
// inside the first one.
class FillRunner {
public:
    FillRunner(editor::TextureSession& session, const MainWindowControls& controls);

    bool running() const;
    // The run ends at its next pass, recording its last snapshot; with none running this does
    // nothing.
    void stop();

    // A fill started as Anywhere is "Zufällige Füllung", Free "Freiflächen füllen", Remaining
    // "Restflächen füllen"; the toggles read during the run decide where each pass places.
    void start(editor::FillKind kind);
    void startAreaFill(editor::FillKind kind, widgets::ToggleButton* toggle);
    void takeOneStep();
    void stopAfterPendingEvents();
    // The window closes: the history goes once the outermost run has returned.
    void close();
    bool closed() const { return closed_; }

private:
    class RunControl;
    void run(const std::function<void(editor::FillControl&)>& fill);
    void releaseRingAfterClose();
    void showProgress(std::int64_t placed, bool now);

    editor::TextureSession& session_;
    const MainWindowControls& c_;
    QElapsedTimer progressClock_; // since the fill's progress was last shown
    int depth_ = 0;               // fills running, one inside another's event dispatch
    bool closed_ = false;
};
