/*
 * Runs one unattended fill for the command line. generate refuses a random fill that has no way to
 * end, seeds the session, and fills under UnattendedControl. It then turns a full stamp log or a
 * stalled run into FillError with a German reason.
 */
#include "Generator.h"

#include "FillError.h"
#include "LogLimit.h"

namespace fill {

namespace {

// No one to click: the run ends by itself, and without a step limit also once it stops making
// progress, so the program never hangs. A run that keeps a stamp log ends when the log is full.
class UnattendedControl : public editor::FrontEndFillControl {
public:
    UnattendedControl(bool watchProgress, const editor::TextureSession& session)
        : watchProgress_(watchProgress), session_(session), logged_(session.stampLogLimit() > 0) {}

    // Runs until stopped; when a stamp log is kept, it runs only while the session reports the log
    // complete, so a log that passes its limit ends the fill.
    bool running() override { return running_ && (!logged_ || session_.stampLogComplete()); }
    void stop() override { running_ = false; }
    bool stopsWhenStalled() const override { return watchProgress_; }
    bool looksBetweenPasses() const override { return false; }

private:
    const bool watchProgress_;
    const editor::TextureSession& session_;
    const bool logged_;
    bool running_ = true;
};

QString stallReason(editor::BlendMode blend) {
    if (blend == editor::BlendMode::Copy) {
        return QStringLiteral("Pixel in der Grundfarbe in den Stücken machen unter kopie immer "
                              "wieder Freifläche. --blend dunkel oder --steps N hilft.");
    }
    return QStringLiteral("die Stücke decken die Grundfarbe unter dem Mischmodus nicht ab (etwa "
                          "Weiß in den Stücken bei dunkel, jedes Stück bei hell auf Weiß). Ein "
                          "anderer --blend, eine andere --base oder --steps N hilft.");
}

} // namespace

void generate(editor::TextureSession& session, std::uint64_t seed) {
    const bool unlimited = session.stepLimit() == editor::TextureSession::kNoStepLimit;
    const editor::FillKind kind = session.settings().kind;
    const editor::FillSettings& settings = session.settings();
    const bool endsByItself = settings.spacing > 0 || settings.coverage > 0;
    // An Anywhere fill with no step limit, spacing or coverage has no condition that ends it, so
    // it is refused before any work.
    if (unlimited && kind == editor::FillKind::Anywhere && !endsByItself) {
        throw FillError(QStringLiteral("Eine zufällige Füllung braucht eine Schrittzahl."));
    }
    session.random().seed(seed);
    UnattendedControl control(unlimited, session);
    const bool stalled = session.fill(kind, control);
    // Checked before the stall, so a run ended by the log limit reports that limit rather than a
    // stall.
    if (!session.stampLogComplete() && session.stampLogLimit() > 0) {
        throw FillError(logTooLong());
    }
    if (stalled) {
        throw FillError(QStringLiteral("Die Füllung kommt nicht voran: ") +
                        stallReason(session.settings().blend));
    }
}

} // namespace fill
