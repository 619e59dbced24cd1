#include "MainWindow.h"

#include "StampWindow.h"
#include "editor/paint/PiecePipeline.h"
#include "imageio/facade/PictureLoader.h"
#include "platform/ErrorGuard.h"
#include "platform/FreedMemory.h"
#include "platform/HistoryBudget.h"
#include "platform/Prompts.h"
#include "widgets/PictureView.h"
#include "widgets/ToggleButton.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>

#include <memory>

namespace {

// The dialog's second entry: every kind the loader reads here, for names the first hides.
QString allPicturesFilter() {
    QStringList patterns;
    for (const QString& extension : imageio::loadableExtensions()) {
        patterns << QStringLiteral("*.") + extension;
    }
    const QString list = patterns.join(u';');
    return QStringLiteral("Alle Bilddateien (%1)|%1").arg(list);
}

} // namespace

MainWindow::MainWindow(platform::Prompts& prompts, QWidget* parent)
    : QWidget(parent), prompts_(prompts) {
    setWindowTitle(QStringLiteral("Tessarium"));
    setWindowIcon(QIcon(QStringLiteral(":/tessarium.png")));
    // Keys reach the window while nothing else has the focus, but a click on a control or the
    // texture never takes it from an open size or step field.
    setFocusPolicy(Qt::TabFocus);
    resize(1108, 548);
    createControls(this);
    openDialog_.filter =
        QStringLiteral("Bilddatei (*.bmp;*.jpg;*.png)|*.bmp;*.jpg;*.png|") + allPicturesFilter();
    saveDialog_.defaultExt = QStringLiteral("jpg");
    saveDialog_.fileName = QStringLiteral("textur.png");
    saveDialog_.filter = QStringLiteral(
        "Bitmap-Datei (*.bmp)|*.bmp|JPEG-Datei (*.jpg)|*.jpg|PNG-Datei (*.png)|*.png");
    stampWindow_ = new StampWindow(session_, prompts_, this);
    stampWindow_->setWindowKeys(
        [this](int key, Qt::KeyboardModifiers modifiers) { return runShortcut(key, modifiers); });
    bindEvents();
    setToolTips();
    setAcceptDrops(true);
    showModel();
    startUp();
}

MainWindow::~MainWindow() = default;

void MainWindow::startUp() {
    setOuterSize(1024, 736);
    restoreStartSize();
    session_.resize(256, 256);
    session_.keepHistory(std::make_unique<editor::UndoRing>(100, platform::historyBudget(),
                                                            platform::returnFreedMemory));
    session_.setStampLogLimit(kStampLogLimit);
    session_.setFillThreads(editor::processorCount());
    session_.recordSnapshot();
    session_.random().seedFromClock();
    unsaved_ = false;
    showZoom();
}

void MainWindow::shutDown() {
    // A fill may be running below this close, inside its dispatch of events: end it, and let
    // the outermost fill free the ring once it has returned.
    closed_ = true;
    stampWindow_->hide();
    randomFillButton->setDown(false);
    if (fillDepth_ == 0) {
        session_.releaseHistory();
    }
}

// Asks first while the texture holds unsaved changes; a save that fails keeps the window.
void MainWindow::closeEvent(QCloseEvent* event) {
    bool ends = closed_;
    if (!ends) {
        guard([&] { ends = mayEnd(); });
    }
    if (!ends) {
        event->ignore();
        return;
    }
    guard([this] { shutDown(); });
    event->accept();
}

// Keys an editor or the help viewer does not take (Qt's line edit passes Ctrl+Y on under X11)
// are still not the window's while one of them has the focus.
void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (editorHasFocus() || !runShortcut(event->key(), event->modifiers())) {
        QWidget::keyPressEvent(event);
    }
}

bool MainWindow::editorHasFocus() const {
    const QWidget* focused = focusWidget();
    return focused != nullptr && focused->isVisible() &&
           (qobject_cast<const QLineEdit*>(focused) != nullptr ||
            qobject_cast<const QTextEdit*>(focused) != nullptr);
}

void MainWindow::guard(const std::function<void()>& operation) {
    platform::guarded(prompts_, operation);
}
