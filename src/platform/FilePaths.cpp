/*
 * Only '/' counts as a separator, and only the last one.
 */
#include "FilePaths.h"

namespace platform {

QString rememberedFolder(const QString& filePath) {
    const qsizetype slash = filePath.lastIndexOf(QLatin1Char('/'));
    if (slash < 0) {
        return {};
    }
    return slash == 0 ? QStringLiteral("/") : filePath.left(slash);
}

QString fileNamePart(const QString& path) {
    // With no '/' the search gives -1, so the whole path is the name; "/a/b.png" gives "b.png".
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace platform
