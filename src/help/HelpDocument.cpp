/*
 * Finds the help document and fingerprints files: helpDocumentPlaces gives the search order,
 * findHelpDocument returns the first path that exists, and fileState joins path, kind, size,
 * modification time and permissions into one comparable string.
 */
#include "help/HelpDocument.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace help {

namespace {

const QString kName = QStringLiteral("Tessarium.rtf");

QString installedPlace(const QString& dataDir) {
    return QDir(dataDir).filePath(QStringLiteral("tessarium/") + kName);
}

} // namespace

QStringList helpDocumentPlaces() {
    const QDir programDir(QCoreApplication::applicationDirPath());
    // The last place uses Qt's ":/" resource prefix, which QFileInfo::exists also finds, so the
    // built-in copy is the final fallback.
    return {programDir.filePath(kName),
            installedPlace(programDir.filePath(QStringLiteral("../" TESSARIUM_RELATIVE_DATADIR))),
            installedPlace(QStringLiteral(TESSARIUM_DATADIR)), QStringLiteral(":/") + kName};
}

QString findHelpDocument() {
    for (const QString& place : helpDocumentPlaces()) {
        if (QFileInfo::exists(place)) {
            return place;
        }
    }
    return {};
}

QString fileState(const QString& path) {
    const QFileInfo info(path);
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(path)
        .arg(info.isFile() ? 1 : 0)
        .arg(info.size())
        .arg(info.lastModified().toMSecsSinceEpoch())
        .arg(static_cast<int>(info.permissions()));
}

} // namespace help
