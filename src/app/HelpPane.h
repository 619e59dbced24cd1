#pragma once

#include "MainWindowControls.h"

#include <QString>

namespace platform {
class Prompts;
} // namespace platform

// The help viewer over the texture area, with the help document "Tessarium.rtf" from the
// program's folder, and the info box shown while "i" is held down.
class HelpPane {
public:
    HelpPane(platform::Prompts& prompts, const MainWindowControls& controls);

    // Follows helpButton.
    void toggleHelp();
    // Read again on every layout pass. A document that cannot be read is reported once, until
    // what lies at its place changes or the user asks for help again.
    void loadHelpDocument();
    void showInfo();
    void hideInfo();

private:
    platform::Prompts& prompts_;
    const MainWindowControls& c_;
    QString reportedFailure_; // help::fileState of the last unreadable help document
};
