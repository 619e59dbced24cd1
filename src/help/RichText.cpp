#include "help/RichText.h"

#include "errors/UserFacingError.h"
#include "help/RtfReader.h"
#include "imageio/files/RegularFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTextDocument>

#include <string_view>

namespace help {

namespace {

// A help document has a few hundred kilobytes; a file far beyond that is not one.
constexpr qint64 kMaxFileSize = qint64{16} * 1024 * 1024;

errors::UserFacingError cannotOpen(const QFile& file) {
    return errors::UserFacingError(QStringLiteral("Datei %1 kann nicht geöffnet werden. %2")
                                       .arg(file.fileName(), file.errorString()));
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    // A FIFO or a device by that name would block the reader; the built-in copy is no file.
    if (path.startsWith(QLatin1Char(':'))) {
        if (!file.open(QIODevice::ReadOnly)) {
            throw cannotOpen(file);
        }
    } else {
        imageio::openRegularFile(file);
    }
    QByteArray content = file.read(kMaxFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        throw cannotOpen(file);
    }
    if (content.size() > kMaxFileSize) {
        throw errors::UserFacingError(
            QStringLiteral("Datei %1 ist zu groß für ein Hilfe-Dokument (höchstens 16 MB).")
                .arg(path));
    }
    return content;
}

} // namespace

void readRichText(QTextDocument& target, const QByteArray& rtf) {
    const bool undoRedo = target.isUndoRedoEnabled();
    target.setUndoRedoEnabled(false); // the viewer is read-only; keep no history of the load
    target.clear();
    RtfReader(target, std::string_view(rtf.constData(), static_cast<std::size_t>(rtf.size())))
        .read();
    target.setUndoRedoEnabled(undoRedo);
}

void loadRichTextFile(QTextDocument& target, const QString& path) {
    readRichText(target, readFile(path));
}

} // namespace help
