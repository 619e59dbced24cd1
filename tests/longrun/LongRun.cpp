/*
 * Runs the long run as a series of sessions, each with its own seed derived from the base seed and
 * the session number, until the requested steps have been verified or one fails. Sample pictures
 * are made once, in a temporary folder, and shared by every session; each session's tally is added
 * to a running total for the final report.
 */
#include "LongRun.h"

#include "Session.h"

#include <QElapsedTimer>

#include <algorithm>
#include <iostream>
#include <stdexcept>

namespace {

// A cap on the steps in one session before the editor is closed and a new one started.
constexpr int kSessionSteps = 2000;

QString pathOf(const QTemporaryDir& folder) {
    if (!folder.isValid()) {
        // The throw happens while pictures_ is being built, so no picture is written into a folder
        // that does not exist.
        throw std::runtime_error("no temporary folder for the sample pictures: " +
                                 folder.errorString().toStdString());
    }
    return folder.path();
}

} // namespace

LongRun::LongRun(std::uint64_t seed)
    : seed_(seed), pictureRandom_(seed), pictures_(pathOf(folder_), pictureRandom_) {}

bool LongRun::run(int steps, bool trace) {
    QElapsedTimer clock;
    clock.start();
    int done = 0;
    while (done < steps) {
        // The first session gets seed_ + 1, the next seed_ + 2 and so on, so one base seed
        // reproduces the whole run.
        Session session(seed_ + static_cast<std::uint64_t>(++sessions_), pictures_, trace);
        // With 4500 steps the sessions ask for 2000, 2000 and 500.
        const bool passed = session.run(std::min(kSessionSteps, steps - done), done);
        // Counts what the check verified, which is what ends the loop, rather than what was asked
        // for.
        done += session.check().steps();
        add(session.check().tally());
        if (!passed) {
            reportFailure(session);
            return false;
        }
    }
    report(done, clock.elapsed() / 1000.0);
    return true;
}

void LongRun::add(const RingCheck::Tally& tally) {
    tally_.pushes += tally.pushes;
    tally_.undos += tally.undos;
    tally_.refusedUndos += tally.refusedUndos;
    tally_.redos += tally.redos;
    tally_.refusedRedos += tally.refusedRedos;
}

void LongRun::report(int steps, double seconds) const {
    std::cout << "longrun: passed, seed " << seed_ << ", " << steps << " steps in " << sessions_
              << " sessions, " << seconds << " s\n"
              << "  snapshots pushed " << tally_.pushes << ", undo steps " << tally_.undos
              << " (refused " << tally_.refusedUndos << "), redo steps " << tally_.redos
              << " (refused " << tally_.refusedRedos << ")\n";
}

void LongRun::reportFailure(const Session& session) const {
    const RingCheck& check = session.check();
    std::cerr << "longrun: FAILED with seed " << seed_ << ", session " << sessions_ << "\n  "
              << (check.failed() ? check.failure() : "at the end of the session")
              << "\n  steps before it:\n";
    for (const std::string& line : check.history()) {
        std::cerr << "    " << line << "\n";
    }
    std::cerr << "  window: " << session.describeWindow() << "\n";
}
