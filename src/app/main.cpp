#include "CommandLine.h"
#include "MainWindow.h"

#include "imageio/files/LocalPath.h"
#include "platform/QtPrompts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

#include <algorithm>

namespace {

// From argv itself: a file name that is not UTF-8 keeps its bytes, which arguments() would not.
QStringList rawArguments(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(imageio::pathFromLocal(QByteArray(argv[i])));
    }
    return arguments;
}

} // namespace

int main(int argc, char* argv[]) {
    // --help and --version answer without a display. Anything refused here may still be one of
    // Qt's own options (-platform, -style ...), which the application takes out below.
    const CommandLine early = parseCommandLine(rawArguments(argc, argv));
    if (early.action == CommandLine::Action::ShowHelp ||
        early.action == CommandLine::Action::ShowVersion) {
        return *finishCommandLine(early);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessarium"));
    QApplication::setApplicationVersion(QStringLiteral(TESSARIUM_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tessarium.Tessarium"));
    // The application has taken its own options out of argv.
    const CommandLine line = parseCommandLine(rawArguments(argc, argv));
    if (const std::optional<int> exitCode = finishCommandLine(line)) {
        return *exitCode;
    }

    // The program speaks German whatever the desktop's language, Qt's own dialogs included.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTexts);
    }
    platform::QtPrompts prompts;
    MainWindow window(prompts);
    prompts.setWindow(&window);
    if (line.seed) {
        window.seedRandom(*line.seed);
    }
    // At (0, 0), unless a panel keeps that corner of the screen.
    const QRect screenArea = window.screen()->availableGeometry();
    window.move(std::max(screenArea.left(), 0), std::max(screenArea.top(), 0));
    window.show();
    // Loaded once the window is up, so a message about a bad file stands over it.
    QTimer::singleShot(0, &window, [&window, files = line.files] { window.openFiles(files); });
    return QApplication::exec();
}
