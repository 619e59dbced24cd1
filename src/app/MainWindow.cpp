#include "MainWindow.h"

#include "FillRunner.h"
#include "HelpPane.h"
#include "SettingsBinder.h"
#include "StampWindow.h"
#include "TextureFiles.h"
#include "TextureGesture.h"
#include "TextureViewport.h"
#include "WindowActions.h"

#include "editor/paint/PiecePipeline.h"
#include "platform/ErrorGuard.h"
#include "platform/FreedMemory.h"
#include "platform/HistoryBudget.h"
#include "platform/Prompts.h"
#include "widgets/BevelPanel.h"
#include "widgets/PictureView.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextEdit>
#include <QWheelEvent>

MainWindow::MainWindow(platform::Prompts& prompts, QWidget* parent)
    : QWidget(parent), prompts_(prompts) {
    setWindowTitle(QStringLiteral("Tessarium"));
    setWindowIcon(QIcon(QStringLiteral(":/tessarium.png")));
    // Keys reach the window while nothing else has the focus, but a click on a control or the
    // texture never takes it from an open size or step field.
    setFocusPolicy(Qt::TabFocus);
    resize(1108, 548);
    createControls(this);
    stampWindow_ = new StampWindow(session_, prompts_, this);
    stampWindow_->setWindowKeys([this](int key, Qt::KeyboardModifiers modifiers) {
        return actions_->runKey(key, modifiers);
    });
    createCollaborators();
    bindActions();
    bindTexture();
    setAcceptDrops(true);
    showModel();
    startUp();
}

MainWindow::~MainWindow() = default;

void MainWindow::createCollaborators() {
    const MainWindowControls& controls = *this;
    fills_ = std::make_unique<FillRunner>(session_, controls);
    viewport_ = std::make_unique<TextureViewport>(session_, controls, *fills_);
    settings_ = std::make_unique<SettingsBinder>(session_, prompts_, controls);
    gesture_ = std::make_unique<TextureGesture>(session_, *viewport_, *settings_);
    files_ = std::make_unique<TextureFiles>(*this, session_, prompts_, controls, *viewport_);
    help_ = std::make_unique<HelpPane>(prompts_, controls);
}

// Points go on in the view's coordinates: a centred texture does not start at the view's corner.
void MainWindow::bindTexture() {
    textureImage->setMouseTracking(true);
    const auto inView = [this](QPoint at) { return at + textureImage->pos(); };
    connect(textureImage, &widgets::PictureView::pressed, this,
            [this, inView](Qt::MouseButton button, QPoint at) {
                guard([&] { gesture_->press(button, inView(at)); });
            });
    connect(textureImage, &widgets::PictureView::moved, this, [this, inView](QPoint at) {
        guard([&] {
            viewport_->showPointer(inView(at));
            gesture_->drag(inView(at));
        });
    });
    connect(textureImage, &widgets::PictureView::released, this,
            [this, inView](Qt::MouseButton button, QPoint at) {
                guard([&] { gesture_->release(button, inView(at)); });
            });
}

void MainWindow::showModel() {
    session_.setListener(this);
    viewport_->showPictures();
    settings_->connectTo(this, stampWindow_);
    settings_->writeSettings();
}

void MainWindow::startUp() {
    setOuterSize(1024, 736);
    restoreStartSize();
    session_.resize({256, 256});
    session_.keepHistory(std::make_unique<editor::UndoRing>(100, platform::historyBudget(),
                                                            platform::returnFreedMemory));
    session_.setStampLogLimit(TextureFiles::kStampLogLimit);
    session_.setFillThreads(editor::processorCount());
    session_.recordSnapshot();
    session_.random().seedFromClock();
    files_->forgetChanges();
    viewport_->showZoom();
}

// A fill may be running below this close, inside its dispatch of events: it ends, and the
// outermost fill frees the ring once it has returned.
void MainWindow::shutDown() {
    stampWindow_->hide();
    fills_->close();
}

// Asks first while the texture holds unsaved changes; a save that fails keeps the window.
void MainWindow::closeEvent(QCloseEvent* event) {
    bool ends = fills_->closed();
    if (!ends) {
        guard([&] { ends = files_->mayEnd(); });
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
    if (editorHasFocus() || !actions_->runKey(event->key(), event->modifiers())) {
        QWidget::keyPressEvent(event);
    }
}

bool MainWindow::editorHasFocus() const {
    const QWidget* focused = focusWidget();
    return focused != nullptr && focused->isVisible() &&
           (qobject_cast<const QLineEdit*>(focused) != nullptr ||
            qobject_cast<const QTextEdit*>(focused) != nullptr);
}

// Over the texture area only: the column does not scroll, nor does the view under the preview
// or the help.
void MainWindow::wheelEvent(QWheelEvent* event) {
    const QPoint at = textureArea->mapFrom(this, event->position().toPoint());
    if (!textureArea->rect().contains(at) || parquetImage->isVisible() || helpViewer->isVisible()) {
        event->ignore();
        return;
    }
    guard([&] { viewport_->turnWheel(at, event->angleDelta(), event->modifiers()); });
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    files_->dragEnter(event);
}

void MainWindow::dragMoveEvent(QDragMoveEvent* event) {
    files_->dragMove(event);
}

void MainWindow::dropEvent(QDropEvent* event) {
    files_->drop(event);
}

void MainWindow::guard(const std::function<void()>& operation) {
    platform::guarded(prompts_, operation);
}

void MainWindow::recordSnapshot() {
    session_.recordSnapshot();
}

void MainWindow::undo() {
    session_.undo();
}

void MainWindow::redo() {
    session_.redo();
}

void MainWindow::placePiece(int x, int y) {
    session_.placePiece({x, y});
}

void MainWindow::startFill(editor::FillKind kind) {
    fills_->start(kind);
}

void MainWindow::openFiles(const QStringList& files) {
    files_->openFiles(files);
}

void MainWindow::seedRandom(std::uint64_t seed) {
    session_.random().seed(seed);
    files_->setSeed(seed);
}

void MainWindow::textureChanged(const editor::Rect& area) {
    files_->markChanged();
    textureImage->changed(
        QRect(area.left, area.top, area.right - area.left, area.bottom - area.top));
}

void MainWindow::textureReplaced() {
    files_->markChanged();
    viewport_->showTexture();
}

void MainWindow::pieceChanged() {
    viewport_->pieceReplaced();
}

void MainWindow::slotChanged(int slot) {
    settings_->showSlot(slot);
}
