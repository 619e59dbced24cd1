#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// What the program was asked to do on its command line.
struct CommandLine {
    enum class Action {
        Run,         // open the window, load `files`
        ShowHelp,    // print helpText() and end with 0
        ShowVersion, // print versionText() and end with 0
        Refuse,      // print `error` and end with 2, without a window
    };
    Action action = Action::Run;
    QStringList files;
    std::optional<std::uint64_t> seed;
    QString error;
};

// `arguments` as QCoreApplication::arguments() gives them, the program's name first.
CommandLine parseCommandLine(const QStringList& arguments);

QString commandLineHelp();
QString versionText();

// Prints the help, the version or the refusal; the exit code, or nothing when the window runs.
std::optional<int> finishCommandLine(const CommandLine& line);
