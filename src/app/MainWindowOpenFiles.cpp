#include "MainWindow.h"

#include "platform/Prompts.h"

#include <QFileInfo>

namespace {

// A message box grows with its text: name the first files and count the rest, so the box and
// its button stay on the screen.
QString fewOf(const QStringList& files) {
    constexpr qsizetype kNamed = 5;
    if (files.size() <= kNamed + 1) {
        return files.join(QStringLiteral("\r\n"));
    }
    return files.first(kNamed).join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\nund %1 weitere Dateien").arg(files.size() - kNamed);
}

} // namespace

void MainWindow::openFiles(const QStringList& files) {
    loadFilesFrom(files, {});
}

void MainWindow::seedRandom(std::uint64_t seed) {
    session_.random().seed(seed);
    seed_ = seed;
}

// The dialog's route without the dialog: the same loader, the same bookkeeping of folders and
// names, the same snapshot. A failure leaves texture, slots and piece as they were.
void MainWindow::loadFile(const QString& file, LoadTarget target) {
    const QString path = QFileInfo(file).absoluteFilePath();
    finishLoad(target, pictureFromFile(path, target), path);
}

// The first file goes to `first`; the rest fill the slots after it (after the texture: from
// the first slot). Each file is loaded and reported on its own, so one bad file stops none of
// the others; files beyond the last slot are named in one message.
void MainWindow::loadFilesFrom(const QStringList& files, LoadTarget first) {
    LoadTarget target = first;
    QStringList left = files;
    while (!left.isEmpty() && target.slot < kSlotCount) {
        const QString file = left.takeFirst();
        guard([&] { loadFile(file, target); });
        ++target.slot;
    }
    if (!left.isEmpty()) {
        prompts_.warning(QStringLiteral("Es gibt nur zehn Speicherplätze; nicht geladen:\r\n") +
                         fewOf(left));
    }
}
