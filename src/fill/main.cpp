#include "FillTool.h"

#include "imageio/files/LocalPath.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[]) {
    // The picture readers find their plug-ins through the application object; no display needed.
    QCoreApplication application(argc, argv);
    // Taken from argv, not arguments(): a file name that is not UTF-8 keeps its bytes.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(imageio::pathFromLocal(QByteArray(argv[i])));
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    return fill::runFillTool(arguments, out, err);
}
