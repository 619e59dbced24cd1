#pragma once

namespace editor {

// Faces the texture model: what its fill asks of the front end that started it: a window keeps the
// run going while its button is checked and lets pending events run after every pass, where a click
// may end the run or change a setting; the command-line tool ends it by itself.
class FrontEndFillControl {
public:
    virtual bool running() = 0;
    // The run reached one of its own ends.
    virtual void stop() = 0;
    virtual void afterPass() {}
    // Whether anyone may look at the texture between passes (see FillHost).
    virtual bool looksBetweenPasses() const { return true; }
    // Whether the run should end by itself once it stops making progress (see
    // RandomFill::stopWhenStalled): nobody is there to click.
    virtual bool stopsWhenStalled() const { return false; }

protected:
    ~FrontEndFillControl() = default;
};

} // namespace editor
