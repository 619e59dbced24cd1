#include "MainWindow.h"

#include "platform/Prompts.h"

#include <QFileInfo>

void MainWindow::openFiles(const QStringList& files) {
    loadFilesFrom(files, {});
}

void MainWindow::seedRandom(std::uint64_t seed) {
    session_.random().seed(seed);
}

// The dialog's route without the dialog: the same loader, the same bookkeeping of folders and
// names, the same snapshot. A failure leaves texture, slots and piece as they were.
void MainWindow::loadFile(const QString& file, LoadTarget target) {
    finishLoad(target, pictureFromFile(QFileInfo(file).absoluteFilePath(), target));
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
                         left.join(QStringLiteral("\r\n")));
    }
}
