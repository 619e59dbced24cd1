#include "MainWindow.h"

#include "imageio/files/LocalPath.h"
#include "platform/Clipboard.h"
#include "widgets/BevelPanel.h"
#include "widgets/PictureView.h"
#include "widgets/SlotButton.h"

#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

QStringList localFiles(const QMimeData& data) {
    QStringList files;
    for (const QUrl& url : data.urls()) {
        // The name's own bytes, percent-encoded in the URL; toLocalFile() would lose those that
        // are not UTF-8.
        if (url.isLocalFile()) {
            files.append(imageio::pathFromLocal(
                QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1())));
        }
    }
    return files;
}

bool offersPicture(const QMimeData& data) {
    return data.hasImage() || data.hasFormat(QStringLiteral("image/png")) ||
           data.hasFormat(QStringLiteral("image/bmp"));
}

// The picture kinds the loader reads, copied out of a drop: its data lives only as long as the
// drop event.
std::shared_ptr<QMimeData> copyPictureData(const QMimeData& data) {
    auto copy = std::make_shared<QMimeData>();
    for (const QString& format : {QStringLiteral("image/png"), QStringLiteral("image/bmp")}) {
        if (data.hasFormat(format)) {
            copy->setData(format, data.data(format));
        }
    }
    if (data.hasImage()) {
        copy->setImageData(data.imageData());
    }
    return copy;
}

} // namespace

// The texture area (the parquet preview on it included) and the slot buttons take drops;
// anything else, and the help or info shown over the texture, refuses them.
std::optional<LoadTarget> MainWindow::dropTargetAt(const QPoint& position) const {
    for (const QWidget* w = childAt(position); w != nullptr && w != this; w = w->parentWidget()) {
        if (w == textureArea) {
            return LoadTarget{};
        }
        for (int k = 0; k < kSlotCount; ++k) {
            if (w == slotButtons[k]) {
                return LoadTarget{k};
            }
        }
    }
    return std::nullopt;
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* data = event->mimeData();
    if (data != nullptr && (!localFiles(*data).isEmpty() || offersPicture(*data))) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (dropTargetAt(event->position().toPoint())) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

// Files are preferred to picture data (a browser offers both, the file only when it is local).
// The load runs once the drop has been answered, so a message box does not hold up the program
// the files came from.
void MainWindow::dropEvent(QDropEvent* event) {
    const std::optional<LoadTarget> target = dropTargetAt(event->position().toPoint());
    const QMimeData* data = event->mimeData();
    if (!target || data == nullptr) {
        event->ignore();
        return;
    }
    const QStringList files = localFiles(*data);
    if (!files.isEmpty()) {
        QTimer::singleShot(0, this, [this, files, at = *target] { loadFilesFrom(files, at); });
    } else if (offersPicture(*data)) {
        QTimer::singleShot(0, this, [this, picture = copyPictureData(*data), at = *target] {
            // As the clipboard routes: the dialogs' folders and proposed name stay as they were.
            guard(
                [&] { finishLoad(at, imageio::pictureFromMimeData(*picture, at.transparency())); });
        });
    } else {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
}
