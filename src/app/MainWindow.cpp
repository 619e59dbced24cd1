#include "MainWindow.h"

#include "controls/ToggleButton.h"
#include "platform/ErrorGuard.h"
#include "platform/HistoryBudget.h"
#include "platform/ImageControl.h"
#include "platform/Prompts.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QTextEdit>

MainWindow::MainWindow(platform::Prompts& prompts, QWidget* parent)
    : QWidget(parent), prompts_(prompts) {
    setWindowTitle(QStringLiteral("Tessarium"));
    setWindowIcon(QIcon(QStringLiteral(":/tessarium.png")));
    setFocusPolicy(Qt::StrongFocus);
    resize(1108, 548);
    createControls(this);
    openDialog_.filter = QStringLiteral("Bilddatei (*.bmp;*.jpg;*.png)|*.bmp;*.jpg;*.png");
    saveDialog_.defaultExt = QStringLiteral("jpg");
    saveDialog_.filter = QStringLiteral(
        "Bitmap-Datei (*.bmp)|*.bmp|JPEG-Datei (*.jpg)|*.jpg|PNG-Datei (*.png)|*.png");
    bindEvents();
    startUp();
}

MainWindow::~MainWindow() = default;

void MainWindow::startUp() {
    setOuterSize(1024, 736);
    restoreStartSize();
    texture().setSize(256, 256);
    textureImage->fitToPicture();
    undoRing_ = std::make_unique<editor::UndoRing>(100, platform::historyBudget());
    recordSnapshot();
    random_.seedFromClock();
}

void MainWindow::shutDown() {
    // A fill may be running below this close, inside its dispatch of events: end it, and let
    // the outermost fill free the ring once it has returned.
    closed_ = true;
    randomFillButton->setDown(false);
    if (fillDepth_ == 0) {
        undoRing_.reset();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    guard([this] { shutDown(); });
    event->accept();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Keys meant for the help viewer are not the window's.
    if (qobject_cast<QTextEdit*>(focusWidget())) {
        return;
    }
    guard([&] { undoRedoShortcut(event->key(), event->modifiers()); });
}

void MainWindow::undoRedoShortcut(int key, Qt::KeyboardModifiers modifiers) {
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (held != Qt::ControlModifier) {
        return;
    }
    if (key == Qt::Key_Z) {
        undo();
    } else if (key == Qt::Key_Y) {
        redo();
    }
}

void MainWindow::guard(const std::function<void()>& operation) {
    platform::guarded(prompts_, operation);
}

editor::Bitmap& MainWindow::texture() {
    return textureImage->picture();
}

editor::Bitmap& MainWindow::piece() {
    return pieceImage->picture();
}
