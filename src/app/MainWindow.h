#pragma once

// The editor's one window. Every control, its German caption and what it does:
//
// Control               Caption                What it does
// --------------------  ---------------------  ------------------------------------------------
// loadTextureButton     "Textur laden"         click: loadTextureFromFile();
//                                              right click: loadFromClipboard() into the texture
// slotButtons[k]        "01" .. "10"           click: selects the slot for the fill and makes its
//                                              picture the piece (usePieceFromSlot);
//                                              double click: loadSlotFromFile(k);
//                                              right click: loadFromClipboard() into the slot
// mirrorToggle          "Spiegeln"             the fill mirrors each piece at random
// rotateToggle          "Drehen"               the fill turns and mirrors each piece at random
// formatPanel           "256x256"              the texture size; click: opens formatEditor;
//                                              right click: texture takes the view's size
// formatEditor          (over formatPanel)     Enter: resizes ("W", "WxH", "0" = view size);
//                                              double click: closes without a change
// seamlessToggle        "Nahtlose Textur"      placements wrap around the texture's edges
// copyMode              "Kopie"                the piece is copied over the texture
// darkerMode            "Dunkel"               only darker pixels of the piece land
// lighterMode           "Hell"                 only lighter pixels of the piece land
// baseColorButton       "Grundfarbe"           click: colour dialog; right click: black <-> white
// clearButton           "Textur löschen"       fills the texture with the base colour
// stepButton            "Schritte"             takeOneStep(): one placement of the random fill
// stepPanel             "oo"                   the fill's step limit; click: opens stepEditor;
//                                              right click: no limit ("oo")
// stepEditor            (over stepPanel)       Enter: sets the limit; double click: closes
// randomFillButton      "Zufällige Füllung"    click: startFill(Anywhere), a second click ends it;
//                                              double click: ends the fill
// freeFillButton        "Freiflächen füllen"   startFill(Free): only on base-colour points
// remainingFillButton   "Restflächen füllen"   startFill(Remaining): every free point in turn
// undoButton            "zurück"               undo(); double click: two steps; also Ctrl+Z
// redoButton            "vorwärts"             redo(); double click: two steps; also Ctrl+Y
// parquetButton         "Parkett-Anzeige"      shows the texture tiled over the display
// copyButton            "Zwischenablage"       copies the texture to the clipboard
// saveButton            "Textur speichern"     saveTexture(), proposing the texture's own file
//                                              ("textur.png" before it has one), asking before
//                                              an overwrite (Nein: the dialog again);
//                                              Ctrl+Alt+S: saveStampLog(), the stamp log of the
//                                              texture as it stands to NAME.stamps.json beside
//                                              the texture saved last, asking as saving does,
//                                              and before a log without stamps
// infoButton            "i"                    shows infoPanel while held down
// helpButton            "Hilfe"                shows or hides helpViewer (Tessarium.rtf)
// endButton             "Ende"                 closes the window; with unsaved changes it asks
//                                              first (Ja saves, Nein ends, Abbrechen stays)
// textureArea           (left of the column)   double click: window back to its start size
// textureImage          (in textureArea)       left or middle drag: drop places the piece
//                                              (placePiece + recordSnapshot); double click:
//                                              places twice; right click: picks the base colour;
//                                              middle drag, wheel: pans a texture larger than
//                                              the view; all read through the zoom and wrap
// pieceImage                                   the piece, shown under the pointer while dragged,
//                                              its transparent parts showing the texture
// parquetImage, helpViewer, infoPanel          the preview, the help text, the info box
// stampWindow           "Stempel" (F6)         the settings of each stamp (StampWindow.h):
//                                              groups "Form", "Farbe", "Verteilung",
//                                              "Freistellen"; Escape closes it, Ctrl keys and
//                                              F-keys run the main window's from it:
//   angleBox ...        "Form"                 per stamp: angleBox "Winkel (±Grad)", scaleMinBox
//                                              and scaleMaxBox "Größe von/bis (%)" ("von" above
//                                              "bis" refused)
//   valueBox ...        "Farbe"                valueBox "Helligkeit", hueBox "Farbton",
//                                              saturationBox "Sättigung"
//   spacingBox ...      "Verteilung"           per fill: spacingBox "Abstand", coverageBox
//                                              "Deckung", freeToleranceBox "Toleranz (frei
//                                              bis)", weightBox1..10 "Gewichte" "01".."10",
//                                              laid out as the slot buttons
//   cutOutCheck         "Freistellen"          the key colour around a piece taken from a slot
//                                              becomes transparent
//   keyColorButton      "Schlüsselfarbe"       click: colour dialog
//   keyToleranceBox     "Schlüsseltoleranz"    largest channel difference taken for the key
//   softEdgeBox         "Weiche Kante (Pixel)" width of the ramp into the piece
//   defaultsButton      "Standard"             every setting above back to off; each box is
//                                              off at 0 (1 for the weights, 100 for the scale)
// statusLine            (below everything)     zoom, texture point under the pointer, a fill's
//                                              stamps and free area, what the last save wrote
// window title          "Tessarium"            "NAME.EXT[*] – Tessarium" once the texture has a
//                                              file, marked while changes are unsaved
//
// Keys, when no editor or the help viewer has the focus (MainWindowKeys.cpp): Ctrl+Z, Ctrl+Y,
// F1 (helpButton), Ctrl+O (loadTextureButton), Ctrl+S, Ctrl+Alt+S (the stamp log beside the
// saved texture), Ctrl+Shift+C (copyButton), Ctrl+Shift+V
// (right click on loadTextureButton), F5 (parquetButton), F6 (opens or closes stampWindow),
// Escape (ends a running fill).
// The view (MainWindowView.cpp): Ctrl+Plus or Ctrl+= and Ctrl+Minus zoom in steps from 1/16 to
// 16 about the view's centre or, while all of it shows, the texture's (Ctrl+wheel keeps the
// texture point under the pointer), a zoomed texture smaller than the view is centred in it,
// Ctrl+0 shows 1:1, Ctrl+9 fits the texture into the view, enlarging a small one;
// the arrow keys, the wheel (Shift+wheel sideways) and a middle drag pan a texture larger than
// the view; W shows it wrapped around, repeated live, framed on its own outermost pixels, where
// a drop anywhere lands wrapped; Ctrl+Shift+O offsets the texture by half (offsetByHalf, one
// undo step; the stamp log moves with it).
// Drops (MainWindowDrop.cpp): files or picture data on textureArea load the texture, on
// slotButtons[k] slot k and on; files named on the command line arrive through openFiles().
//
// The state the window shows (texture, piece, slots, settings, step limit, history) is the
// texture model's, editor::TextureSession: the window turns gestures into its operations and
// repaints what it reports (MainWindowModel.cpp).
//
// Where the code is: MainWindowControls.h (the control tree), MainWindowEvents.cpp (the event
// table: each gesture bound to its operation), MainWindowLayout.cpp (where the controls sit),
// and one file per concern for the operations below.

#include "MainWindowControls.h"

#include "editor/fill/FillControl.h"
#include "editor/fill/FillSettings.h"
#include "editor/paint/Blend.h"
#include "editor/raster/Bitmap.h"
#include "editor/session/TextureListener.h"
#include "editor/session/TextureSession.h"
#include "frontend/ViewMapping.h"
#include "imageio/facade/Alpha.h"
#include "platform/Dialogs.h"

#include <QElapsedTimer>
#include <QPointF>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>

namespace platform {
class Prompts;
} // namespace platform

class StampWindow;

// Where a loaded picture goes: the texture, or one of the slots.
struct LoadTarget {
    static constexpr int kTexture = -1;
    int slot = kTexture;
    bool isTexture() const { return slot < 0; }
    // The texture stays opaque; a slot keeps the picture's transparency.
    imageio::Transparency transparency() const {
        return isTexture() ? imageio::Transparency::OverWhite : imageio::Transparency::Keep;
    }
};

static_assert(MainWindowControls::kSlotCount == editor::TextureSession::kSlotCount);

class MainWindow : public QWidget, private MainWindowControls, private editor::TextureListener {
    Q_OBJECT
public:
    explicit MainWindow(platform::Prompts& prompts, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Stamps one log keeps (Ctrl+Alt+S): a fill left running must not eat the memory.
    static constexpr int kStampLogLimit = 1'000'000;

    // The undo ring
    void recordSnapshot();
    void undo();
    void redo();

    // Placement and the random fill. A fill started as Anywhere is "Zufällige Füllung", Free
    // "Freiflächen füllen", Remaining "Restflächen füllen"; the toggles read during the run
    // decide where each pass places.
    void placePiece(int x, int y);
    // Rolls the texture by half its size (Ctrl+Shift+O), one undoable step.
    void offsetByHalf();
    void startFill(editor::FillKind kind);
    void takeOneStep();

    // Loading, saving, the clipboard
    void loadTextureFromFile();
    void loadSlotFromFile(int slot);
    void loadFromClipboard(LoadTarget target);
    void usePieceFromSlot(int slot);
    // False when nothing was saved: the dialog was cancelled, or every name met a Nein.
    bool saveTexture();
    // The stamp log beside the texture saved last (Ctrl+Alt+S).
    void saveStampLog();
    void copyTextureToClipboard();

    // Files named on the command line: the first becomes the texture, the rest go into the
    // slots in order; a file that fails is reported and the others still load.
    void openFiles(const QStringList& files);
    // Fixes the fill's random numbers, so the same steps give the same texture.
    void seedRandom(std::uint64_t seed);

    // The texture model the window shows.
    editor::TextureSession& session() { return session_; }
    const editor::TextureSession& session() const { return session_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    friend class MainWindowAccess; // the tests' view of the dialogs' state and the layout

    // The texture's file, its changes, the title (MainWindowDocument.cpp)
    void markChanged();
    void markUnchanged(const QString& file);
    void showTitle();
    bool mayEnd();

    // Start-up and close (MainWindow.cpp)
    void startUp();
    void shutDown();
    bool editorHasFocus() const;

    // Keys (MainWindowKeys.cpp)
    bool runShortcut(int key, Qt::KeyboardModifiers modifiers);
    void pressToggle(widgets::ToggleButton* toggle, void (MainWindow::*operation)());
    void endRunningFill();

    // Files from the command line and from drops (MainWindowOpenFiles.cpp, MainWindowDrop.cpp)
    void loadFile(const QString& file, LoadTarget target);
    void loadFilesFrom(const QStringList& files, LoadTarget first);
    std::optional<LoadTarget> dropTargetAt(const QPoint& position) const;

    // Tooltips (MainWindowToolTips.cpp)
    void setToolTips();
    void guard(const std::function<void()>& operation);

    // The event table (MainWindowEvents.cpp)
    void bindEvents();
    void bindSlot(int slot);
    void bindCaptionEditor(widgets::BevelPanel* panel, widgets::CaptionEdit* editor,
                           std::function<void(const QString&)> apply, std::function<void()> reset);
    void bindTexture();
    std::function<void()> run(std::function<void()> operation);
    std::function<void(Qt::MouseButton)> onRightButton(std::function<void()> operation);

    // Layout (MainWindowLayout.cpp)
    void layoutWindow();
    void layoutColumn();
    void setOuterSize(int width, int height);
    void restoreStartSize();
    void toggleStampWindow();
    QPoint stampWindowPlace() const;
    void loadHelpDocument();

    // The view of the texture: zoom, pan, wrap-around (MainWindowView.cpp)
    QSize shownTextureSize() const;
    QPoint viewCentre() const;
    editor::Point texturePointAt(QPoint at) const;
    bool pannable() const;
    void applyView();
    int placedPan(int pan, int shown, int view) const;
    QPointF zoomAnchorPoint(QPoint anchor) const;
    void zoomTo(int zoom, QPoint anchor);
    void zoomBy(int steps);
    void zoomToFit();
    void panBy(int dx, int dy);
    void panByKey(int key);
    void toggleWrapView();
    void showFloatingPiece(QPoint at);
    void turnWheel(QPoint at, QPoint delta, Qt::KeyboardModifiers modifiers);

    // The status line (MainWindowStatus.cpp)
    void showZoom();
    void showPointer(QPoint at);
    void showFillProgress(std::int64_t placed, bool now);
    void showMessage(const QString& text);

    // The model: its reports repainted, the settings written into it (MainWindowModel.cpp)
    void textureChanged(const editor::Rect& area) override;
    void textureReplaced() override;
    void pieceChanged() override;
    void slotChanged(int slot) override;
    void showSlots();
    void showModel();
    void connectSettings();
    void writeSettings();
    editor::BlendMode blendMode() const;
    editor::FillKind fillKind() const;
    editor::OrientationMode orientationMode() const;

    // Placement and the undo ring (MainWindowPlacement.cpp)
    void showTexture();
    void pressOnTexture(Qt::MouseButton button, QPoint at);
    void dragOverTexture(QPoint at);
    void releaseOnTexture(Qt::MouseButton button, QPoint at);
    bool onTexture(editor::Point p) const;

    // The random fill (MainWindowFill.cpp)
    class WindowFillControl; // keeps a fill going while randomFillButton is down
    void runFill(const std::function<void(editor::FillControl&)>& fill);
    void startAreaFill(editor::FillKind kind, widgets::ToggleButton* toggle);
    void endFillAfterPendingEvents();
    void releaseRingAfterClose();

    // Loading and saving (MainWindowLoadSave.cpp)
    std::optional<editor::Bitmap> pictureFromDialog(LoadTarget target);
    editor::Bitmap pictureFromFile(const QString& file, LoadTarget target);
    void finishLoad(LoadTarget target, editor::Bitmap picture, const QString& file = {});
    bool mayWrite(const QString& file);
    void flashSlotButton(LoadTarget target);
    void rememberFile(const QString& file, QString& usedFolder, QString& otherFolder);

    // The settings column (MainWindowSettings.cpp)
    void applyFormatEntry(const QString& text);
    void resizeTexture(int width, int height);
    void resizeTextureToView();
    void applyStepEntry(const QString& text);
    void resetStepLimit();
    void showStepCaption();
    editor::Color baseColor() const;
    void applyBaseColor(editor::Color c);
    void chooseBaseColor();
    void swapBaseColorBlackWhite();
    void coupleBlendToBaseColor();
    void darkerModeClicked();
    void lighterModeClicked();
    void clearTexture();
    void updateParquetPreview();
    void toggleHelp();
    void showInfo();
    void showFormatCaption();

    platform::Prompts& prompts_;
    platform::OpenDialog openDialog_;
    platform::SaveDialog saveDialog_;
    platform::ColorDialog colorDialog_;
    editor::TextureSession session_;
    StampWindow* stampWindow_ = nullptr; // "Stempel", a child window, shown with F6
    editor::Bitmap parquet_;             // the texture tiled over the view, while the preview shows
    editor::View view_;                  // zoom, pan and wrap-around of the texture area
    struct ZoomAnchor {
        QPoint at;     // in the view
        QPointF point; // the texture point under it, in fractions of texture pixels
        editor::View view;
    };
    std::optional<ZoomAnchor> zoomAnchor_; // the last zoom's, while nothing else moved the view
    QElapsedTimer fillProgressClock_;      // since the fill's progress was last shown
    bool dragging_ = false;
    QPoint dragFrom_; // where the pointer was last seen in the view during a drag
    bool panning_ = false;
    QPoint panFrom_;
    int fillDepth_ = 0; // fills running, one inside another's event dispatch
    bool closed_ = false;
    QString reportedHelpFailure_; // help::fileState of the last unreadable help document
    QString savedTexture_;        // the file the texture was saved to last; empty: none yet
    QString textureFile_;  // the file the texture was loaded from or saved to last; empty: none
    bool unsaved_ = false; // the texture changed since then
    std::optional<std::uint64_t> seed_; // --seed, for the stamp log; none: seeded by the clock
};
