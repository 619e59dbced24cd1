#pragma once

#include "FillSettings.h"
#include "editor/paint/Placement.h"
#include "editor/stamps/Stamp.h"

#include <cstdint>

namespace editor {

// Faces the random fill: what a run asks of the one who drives it, the texture model (which
// passes the front end's FrontEndFillControl on) or a test. The run goes on while running()
// holds; it calls stop() when it reaches one of its own ends, and afterPass() after every pass,
// where a window lets pending events run (a click there may end the run, a setting may change).
class FillDriver {
public:
    virtual FillSettings settings() = 0;
    virtual StampSettings stampSettings() { return {}; }
    virtual bool running() = 0;
    virtual void stop() = 0;
    virtual void afterPass() {}
    // Whether anyone may look at the texture or the piece between passes. When nobody does,
    // a run may keep its paints back and paint them later, before it reads the texture itself,
    // asks for a snapshot or ends: painted() may then come before the pixels are there.
    virtual bool looksBetweenPasses() { return true; }
    // Changes whenever a slot's picture changes, so pieces made ahead from its old pixels are
    // made again.
    virtual std::uint64_t slotPicturesVersion() { return 0; }
    // Before the first paint of each placement: the stamp, its blend, its placement and the
    // piece built for it, what a stamp log keeps of it.
    virtual void placing(const Stamp&, BlendMode, const Placement&, const Bitmap&) {}
    // The placement announced last was taken back whole (a snapshot inside it failed).
    virtual void placementTakenBack() {}
    // After every paint of a placement, e.g. to repaint that rectangle.
    virtual void painted(const PaintPart&) {}
    // After every tenth counted paint and once at the end of a run whose counter is above 0.
    virtual void snapshotDue() {}

protected:
    ~FillDriver() = default;
};

} // namespace editor
