#include "MainWindow.h"

#include "platform/QtPrompts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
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
    window.move(0, 0);
    window.show();
    return QApplication::exec();
}
