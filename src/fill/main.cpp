#include "FillTool.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[]) {
    // The picture readers find their plug-ins through the application object; no display needed.
    QCoreApplication application(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return fill::runFillTool(QCoreApplication::arguments().mid(1), out, err);
}
