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
// Keys, when no editor or the help viewer has the focus: Ctrl+Z, Ctrl+Y, F1 (helpButton), Ctrl+O
// (loadTextureButton), Ctrl+S, Ctrl+Alt+S (the stamp log beside the saved texture), Ctrl+Shift+C
// (copyButton), Ctrl+Shift+V (right click on loadTextureButton), F5 (parquetButton), F6 (opens
// or closes stampWindow), Escape (ends a running fill).
// The view (TextureViewport): Ctrl+Plus or Ctrl+= and Ctrl+Minus zoom in steps from 1/16 to
// 16 about the view's centre or, while all of it shows, the texture's (Ctrl+wheel keeps the
// texture point under the pointer), a zoomed texture smaller than the view is centred in it,
// Ctrl+0 shows 1:1, Ctrl+9 fits the texture into the view, enlarging a small one;
// the arrow keys, the wheel (Shift+wheel sideways) and a middle drag pan a texture larger than
// the view; W shows it wrapped around, repeated live, framed on its own outermost pixels, where
// a drop anywhere lands wrapped; Ctrl+Shift+O offsets the texture by half (offsetByHalf, one
// undo step; the stamp log moves with it).
// Drops (TextureFiles): files or picture data on textureArea load the texture, on
// slotButtons[k] slot k and on; files named on the command line arrive through openFiles().
//
// The state the window shows (texture, piece, slots, settings, step limit, history) is the
// texture model's, editor::TextureSession: the window turns gestures into its operations and
// repaints what it reports.
//
// Where the code is: MainWindowControls.h (the control tree), MainWindowActions.cpp (the action
// table: each control's caption, tooltip, gestures and keys with the operation each runs),
// MainWindowLayout.cpp (where the controls sit), and the window's collaborators:
//   TextureViewport   zoom, pan, wrap-around, the floating piece, the parquet preview
//   TextureGesture    press, drag and release on the texture
//   FillRunner        the fills and whether one runs
//   TextureFiles      dialogs, load, save, clipboard, drops, the texture's file and title
//   SettingsBinder    the column's toggles and entries written into the model's settings
//   HelpPane          the help viewer and the info box

#include "MainWindowControls.h"

#include "editor/fill/FillSettings.h"
#include "editor/session/TextureListener.h"
#include "editor/session/TextureSession.h"

#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {
class Prompts;
} // namespace platform

struct Action;
class FillRunner;
class HelpPane;
class SettingsBinder;
class StampWindow;
class TextureFiles;
class TextureGesture;
class TextureViewport;
class WindowActions;

static_assert(MainWindowControls::kSlotCount == editor::TextureSession::kSlotCount);

// The window builds its controls and collaborators, lays them out and wires them to each other.
class MainWindow : public QWidget, private MainWindowControls, private editor::TextureListener {
    Q_OBJECT
public:
    explicit MainWindow(platform::Prompts& prompts, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The undo ring. The history is gone only after the window has closed; the model then does
    // nothing.
    void recordSnapshot();
    void undo();
    void redo();

    void placePiece(int x, int y);
    void startFill(editor::FillKind kind);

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

    // Construction and close (MainWindow.cpp)
    void createCollaborators();
    void bindTexture();
    void showModel();
    void startUp();
    void shutDown();
    bool editorHasFocus() const;
    void guard(const std::function<void()>& operation);

    // The action table (MainWindowActions.cpp)
    std::vector<Action> actionRows();
    void bindActions();

    // The model's reports, repainted
    void textureChanged(const editor::Rect& area) override;
    void textureReplaced() override;
    void pieceChanged() override;
    void slotChanged(int slot) override;

    // Layout (MainWindowLayout.cpp)
    void layoutWindow();
    void layoutColumn();
    void setOuterSize(int width, int height);
    void restoreStartSize();
    void toggleStampWindow();
    QPoint stampWindowPlace() const;

    platform::Prompts& prompts_;
    editor::TextureSession session_;
    StampWindow* stampWindow_ = nullptr; // "Stempel", a child window, shown with F6
    std::unique_ptr<FillRunner> fills_;
    std::unique_ptr<TextureViewport> viewport_;
    std::unique_ptr<SettingsBinder> settings_;
    std::unique_ptr<TextureGesture> gesture_;
    std::unique_ptr<TextureFiles> files_;
    std::unique_ptr<HelpPane> help_;
    std::unique_ptr<WindowActions> actions_;
};
