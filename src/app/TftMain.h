/*
 * Declares the editor's main window, a QWidget whose public handlers are the editor's operations.
 * Each handler takes a Sender first and, for mouse or key events, the button, the modifiers and
 * the position, or a key by reference. The handlers reach the form's controls through public raw
 * pointers. They also share the dialogs, the undo ring, the paint counter, the drag flag with its
 * start point and the random source declared beside them. Private helpers turn member-function
 * pointers into event callbacks, and Qt's resize, close and key-press overrides receive the
 * window's own events.
 */
#pragma once

#include "editor/Bitmap.h"
#include "editor/Placement.h"
#include "editor/RandomSource.h"
#include "editor/UndoRing.h"
#include "platform/Dialogs.h"
#include "platform/Events.h"

#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QTextEdit;

namespace controls {
class TColorButton;
class TGroupColorButton;
class TGroupBmpButton;
} // namespace controls
using controls::TColorButton;
using controls::TGroupBmpButton;
using controls::TGroupColorButton;

namespace platform {
class Edit;
class ImageControl;
class Panel;
class Prompts;
} // namespace platform

// The main window. Its handlers are the operations of the editor; they are spread over
// app/ (form, layout, start-up) and ui/ (one file per concern).
class TftMain : public QWidget {
    Q_OBJECT
public:
    using Sender = platform::Sender;
    using MouseButton = platform::MouseButton;
    using Shift = Qt::KeyboardModifiers;

    // The window keeps a reference to prompts, not a copy, so the Prompts object must outlive the
    // window.
    explicit TftMain(platform::Prompts& prompts, QWidget* parent = nullptr);
    ~TftMain() override;

    // Start-up and close
    void FormCreate(Sender);
    void FormClose(Sender);
    // The key comes by reference, so a handler can change the value its caller sees afterwards.
    void FormKeyDown(Sender, int& key, Shift shift);

    // Layout
    void FormResize(Sender);
    void rBldDblClick(Sender);

    // Placement and the undo ring
    void bSetFormat(Sender, int xx, int yy, int w, int h);
    void bSetPaint(Sender, int x, int y, int u, int v, int w, int h);
    void bUndoRedo(Sender);

    // Random fill
    void bSetClick(Sender);
    void bFreClick(Sender);
    void bRstClick(Sender);
    void bSetDblClick(Sender);

    // Parquet preview
    void bTstClick(Sender);

    // Loading and saving
    void bLadClick(Sender);
    void bLadMouseUp(Sender, MouseButton button, Shift shift, int x, int y);
    void bLadDblClick(Sender);
    void bM01Click(Sender);
    void bSavClick(Sender);
    void bZabClick(Sender);

    // Settings column
    void pFmtClick(Sender);
    void pFmtMouseDown(Sender, MouseButton button, Shift shift, int x, int y);
    void eFmtDblClick(Sender);
    void eFmtKeyDown(Sender, int& key, Shift shift);
    void pStpClick(Sender);
    void pStpMouseDown(Sender, MouseButton button, Shift shift, int x, int y);
    void eStpDblClick(Sender);
    void eStpKeyDown(Sender, int& key, Shift shift);
    void bColClick(Sender);
    void bColMouseDown(Sender, MouseButton button, Shift shift, int x, int y);
    void bMaxClick(Sender);
    void bMinClick(Sender);
    void bDelClick(Sender);
    void bHlpClick(Sender);
    void bInfMouseDown(Sender, MouseButton button, Shift shift, int x, int y);
    void bInfMouseUp(Sender, MouseButton button, Shift shift, int x, int y);
    void bEndClick(Sender);

    // Texture mouse
    void iBldMouseDown(Sender, MouseButton button, Shift shift, int x, int y);
    void iBldMouseMove(Sender, Shift shift, int x, int y);
    void iBldMouseUp(Sender, MouseButton button, Shift shift, int x, int y);

    // Controls, in form order
    platform::Panel* pBtn;
    TColorButton* bLad;
    TGroupBmpButton *bM01, *bM02, *bM03, *bM04, *bM05, *bM06, *bM07, *bM08, *bM09, *bM10;
    TGroupColorButton* bMir;
    TGroupColorButton* bRot;
    platform::Panel* pFmt;
    platform::Edit* eFmt;
    TGroupColorButton* bKch;
    TGroupColorButton* bCop;
    TGroupColorButton* bMin;
    TGroupColorButton* bMax;
    TColorButton* bCol;
    TColorButton* bDel;
    TColorButton* bStp;
    platform::Panel* pStp;
    platform::Edit* eStp;
    TGroupColorButton* bSet;
    TGroupColorButton* bFre;
    TGroupColorButton* bRst;
    TColorButton* bUdo;
    TColorButton* bRdo;
    TGroupColorButton* bTst;
    TColorButton* bZab;
    TColorButton* bSav;
    TColorButton* bInf;
    TGroupColorButton* bHlp;
    TColorButton* bEnd;

    platform::Panel* pBld;
    platform::Panel* rBld;
    platform::ImageControl* iBld;
    platform::ImageControl* iTmp;
    platform::ImageControl *iM01, *iM02, *iM03, *iM04, *iM05, *iM06, *iM07, *iM08, *iM09, *iM10;
    platform::ImageControl* iTst;
    QTextEdit* eHlp;
    platform::Panel* pInf;
    QLabel* lInf;

    platform::OpenDialog dLad;
    platform::SaveDialog dSav;
    platform::ColorDialog dCol;

    // Shared state of the handlers
    std::unique_ptr<editor::UndoRing> undoRing;
    // These start at zero and false through their in-class initialisers, before the constructor
    // body runs.
    int PaintCnt = 0;
    bool DragOn = false;
    int DragX = 0;
    int DragY = 0;
    // The random source is a member held by value, so each window has its own sequence.
    editor::RandomSource random;

    // Helpers the handlers share
    editor::Bitmap& texture();
    editor::Bitmap& piece();
    editor::Color baseColor() const;
    void applyBaseColor(editor::Color c);
    void showFormatCaption();
    int slotIndexOf(Sender sender) const; // 0..9, or -1
    // index must be 0 to 9, because std::array's operator[] does no bounds check. A caller must
    // test for the -1 that slotIndexOf returns for a non-slot sender before passing it here; the
    // same holds for slotImage.
    TGroupBmpButton* slotButton(int index) const { return slotButtons_[index]; }
    platform::ImageControl* slotImage(int index) const { return slotImages_[index]; }
    platform::Prompts& prompts() { return prompts_; }
    // Runs an event's handler under the error guard.
    void guard(const std::function<void()>& handler);

protected:
    // Qt's own virtual handlers, taking Qt event objects rather than the Sender-style signature of
    // the form handlers above.
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createControls();
    void createColumn();
    void createDisplay();
    void bindEvents();
    // A handler bound to an event runs under the error guard.
    platform::NotifyEvent notify(void (TftMain::*handler)(Sender));
    // mouse and key wrap handlers of the mouse-button signature and the key-by-reference signature
    // in the same way as notify.
    platform::MouseEvent mouse(void (TftMain::*handler)(Sender, MouseButton, Shift, int, int));
    std::function<void(Sender, int&, Shift)> key(void (TftMain::*handler)(Sender, int&, Shift));
    void setOuterSize(int width, int height);
    void layoutColumn();
    void loadHelpDocument();
    bool helpDocumentExists(QString& path) const;
    struct FillRun; // one run of the random fill, kept by that run alone
    void fillPass(Sender sender, FillRun& run);
    bool isFree(int x, int y);
    void advanceScan(FillRun& run);
    void releaseRingAfterClose();
    editor::BlendMode blendMode() const;
    void coupleBlendToBaseColor();
    void makePieceFrom(const editor::Bitmap& source);
    void loadIntoSlot(int slot);
    void flashSlotButton(Sender sender);
    void resizeTexture(Sender sender, int width, int height);
    // iBld takes its bitmap's size and the format caption shows it.
    void showTexture();

    // A reference member: it is bound once in the constructor, can't be reseated, and refers to an
    // object the window does not own.
    platform::Prompts& prompts_;
    // Value-initialised to null pointers, so an entry reads as null until a control is stored in
    // it.
    std::array<TGroupBmpButton*, 10> slotButtons_{};
    std::array<platform::ImageControl*, 10> slotImages_{};
    int fillDepth_ = 0;
    bool closed_ = false;
};

// The single instance.
extern TftMain* ftMain;
