/*
 * Builds the main window's form in a fixed order: the button column and the display area, each
 * control's events tied to a TftMain handler run under an error guard, and then FormCreate, which
 * sets the starting size, texture, undo ring and random seed. The constructor publishes the
 * instance through the global ftMain, and the destructor clears it only while it still points
 * there. Handlers reach the texture and the floating piece through the image controls' own
 * pictures. Closing defers freeing the undo ring while a fill is still on the stack.
 */
#include "TftMain.h"

#include "controls/TColorButton.h"
#include "controls/TGroupBmpButton.h"
#include "controls/TGroupColorButton.h"
#include "platform/Edit.h"
#include "platform/ErrorGuard.h"
#include "platform/ImageControl.h"
#include "platform/Panel.h"
#include "platform/Prompts.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTextEdit>

// Set by the constructor and cleared by the destructor only if it still names that instance, so a
// newer window is never cleared by an older one.
TftMain* ftMain = nullptr;

namespace {

// Families are tried in list order, so the first installed one is used; the size is in pixels, not
// points.
QFont tahoma(int pixelHeight, bool bold = false) {
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans"),
                      QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

// The classic desktop button shades: a sunken face must read as "on" at a glance.
QPalette buttonPalette(QPalette palette) {
    palette.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    palette.setColor(QPalette::Button, QColor(0xF0, 0xF0, 0xF0));
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
    // The palette arrives by value, so the caller's own palette is left unchanged.
    return palette;
}

// Creates any button type parented to `parent` and captioned in one step.
template <typename Button> Button* makeButton(QWidget* parent, const QString& caption) {
    auto* button = new Button(parent);
    button->setCaption(caption);
    return button;
}

TGroupColorButton* makeToggle(QWidget* parent, const QString& caption, int group, bool allowAllUp,
                              bool down) {
    auto* button = makeButton<TGroupColorButton>(parent, caption);
    // The writers run in this order, as when the form is read.
    button->setAllowAllUp(allowAllUp);
    button->setGroupIndex(group);
    button->setDown(down);
    return button;
}

// Captions are zero-padded to two digits: 1 gives "01", 10 gives "10".
TGroupBmpButton* makeSlotButton(QWidget* parent, int number) {
    auto* button = makeButton<TGroupBmpButton>(
        parent, QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')));
    button->setFont(tahoma(20));
    button->setAllowAllUp(true);
    button->setGroupIndex(0);
    return button;
}

// Lowered outer and raised inner bevel; each such panel holds a hidden edit made by makeEdit (eFmt
// in pFmt, eStp in pStp).
platform::Panel* makeInputPanel(QWidget* parent, const QString& caption) {
    auto* panel = new platform::Panel(parent);
    panel->setBevelOuter(platform::BevelCut::Lowered);
    panel->setBevelInner(platform::BevelCut::Raised);
    panel->setCaption(caption);
    return panel;
}

// Frameless and hidden at first.
platform::Edit* makeEdit(QWidget* panel, const QString& text) {
    auto* edit = new platform::Edit(panel);
    edit->setText(text);
    edit->setFrame(false);
    edit->hide();
    return edit;
}

} // namespace

// ftMain is set first so code reached through it during construction finds this window; controls
// exist before bindEvents gives them handlers, and FormCreate runs last because it uses both.
// FormCreate then changes the outer size set by resize.
TftMain::TftMain(platform::Prompts& prompts, QWidget* parent) : QWidget(parent), prompts_(prompts) {
    ftMain = this;
    setWindowTitle(QStringLiteral("Tessarium"));
    setWindowIcon(QIcon(QStringLiteral(":/tessarium.png")));
    setFont(tahoma(13));
    setPalette(buttonPalette(palette()));
    setFocusPolicy(Qt::StrongFocus);
    resize(1108, 548);
    createControls();
    bindEvents();
    FormCreate(this);
}

// A later window may already have replaced the global, which must then stay as it is.
TftMain::~TftMain() {
    if (ftMain == this) {
        ftMain = nullptr;
    }
}

void TftMain::createControls() {
    createColumn();
    createDisplay();
    // Filters are "description|pattern" pairs joined by '|'; the save dialog offers three types
    // and defaults to jpg.
    dLad.Filter = QStringLiteral("Bilddatei (*.bmp;*.jpg;*.png)|*.bmp;*.jpg;*.png");
    dSav.DefaultExt = QStringLiteral("jpg");
    dSav.Filter = QStringLiteral(
        "Bitmap-Datei (*.bmp)|*.bmp|JPEG-Datei (*.jpg)|*.jpg|PNG-Datei (*.png)|*.png");
}

void TftMain::createColumn() {
    pBtn = new platform::Panel(this);
    bLad = makeButton<TColorButton>(pBtn, QStringLiteral("Textur laden"));
    auto slot = [this](int number) { return makeSlotButton(pBtn, number); };
    // The ten slot buttons are kept in order, so slotIndexOf maps bM01 to 0 and bM10 to 9.
    slotButtons_ = {bM01 = slot(1), bM02 = slot(2), bM03 = slot(3), bM04 = slot(4),
                    bM05 = slot(5), bM06 = slot(6), bM07 = slot(7), bM08 = slot(8),
                    bM09 = slot(9), bM10 = slot(10)};
    // Mirror and rotate share group 3 and may both be up; bCop, bMin and bMax share group 1
    // without that allowance, with bMin down at start.
    bMir = makeToggle(pBtn, QStringLiteral("Spiegeln"), 3, true, false);
    bRot = makeToggle(pBtn, QStringLiteral("Drehen"), 3, true, false);
    pFmt = makeInputPanel(pBtn, QStringLiteral("256x256"));
    eFmt = makeEdit(pFmt, QStringLiteral("256x256"));
    bKch = makeToggle(pBtn, QStringLiteral("Nahtlose Textur"), 0, true, true);
    bCop = makeToggle(pBtn, QStringLiteral("Kopie"), 1, false, false);
    bMin = makeToggle(pBtn, QStringLiteral("Dunkel"), 1, false, true);
    bMax = makeToggle(pBtn, QStringLiteral("Hell"), 1, false, false);
    bCol = makeButton<TColorButton>(pBtn, QStringLiteral("Grundfarbe"));
    bCol->setParentColor(false);
    bCol->setColorValue(editor::clWhite);
    bDel = makeButton<TColorButton>(pBtn, QStringLiteral("Textur löschen"));
    bStp = makeButton<TColorButton>(pBtn, QStringLiteral("Schritte"));
    pStp = makeInputPanel(pBtn, QStringLiteral("oo"));
    eStp = makeEdit(pStp, QStringLiteral("0"));
    bSet = makeToggle(pBtn, QStringLiteral("Zufällige Füllung"), 0, true, false);
    bFre = makeToggle(pBtn, QStringLiteral("Freiflächen füllen"), 2, true, false);
    bRst = makeToggle(pBtn, QStringLiteral("Restflächen füllen"), 2, true, false);
    bUdo = makeButton<TColorButton>(pBtn, QStringLiteral("zurück"));
    bRdo = makeButton<TColorButton>(pBtn, QStringLiteral("vorwärts"));
    bTst = makeToggle(pBtn, QStringLiteral("Parkett-Anzeige"), 0, true, false);
    bZab = makeButton<TColorButton>(pBtn, QStringLiteral("Zwischenablage"));
    bSav = makeButton<TColorButton>(pBtn, QStringLiteral("Textur speichern"));
    bInf = makeButton<TColorButton>(pBtn, QStringLiteral("i"));
    bInf->setFont(tahoma(13, true));
    bHlp = makeToggle(pBtn, QStringLiteral("Hilfe"), 0, true, false);
    bEnd = makeButton<TColorButton>(pBtn, QStringLiteral("Ende"));
}

void TftMain::createDisplay() {
    pBld = new platform::Panel(this);
    rBld = new platform::Panel(pBld);
    rBld->setBevelOuter(platform::BevelCut::None);
    rBld->setBevelInner(platform::BevelCut::None);
    // Child order is stacking order: the texture at the bottom, the preview above it.
    iBld = new platform::ImageControl(rBld);
    iTmp = new platform::ImageControl(rBld);
    // The floating piece lets mouse events through to the texture control beneath, so drags keep
    // arriving at iBld.
    iTmp->setAttribute(Qt::WA_TransparentForMouseEvents);
    iTmp->hide();
    auto image = [this] {
        auto* control = new platform::ImageControl(rBld);
        control->hide();
        return control;
    };
    // Created after iTmp, so the hidden slot images stack above the piece; iTst, made last, stacks
    // above them all.
    slotImages_ = {iM01 = image(), iM02 = image(), iM03 = image(), iM04 = image(), iM05 = image(),
                   iM06 = image(), iM07 = image(), iM08 = image(), iM09 = image(), iM10 = image()};
    iTst = new platform::ImageControl(rBld);
    iTst->hide();

    eHlp = new QTextEdit(pBld);
    eHlp->setReadOnly(true);
    eHlp->setFont(tahoma(13));
    eHlp->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    eHlp->setPlainText(QStringLiteral("eHlp"));
    eHlp->hide();

    pInf = new platform::Panel(pBld);
    pInf->setBevelOuter(platform::BevelCut::Lowered);
    pInf->setBevelInner(platform::BevelCut::Lowered);
    pInf->resize(233, 53);
    lInf = new QLabel(QStringLiteral("Tessarium 1.0 (c) die Tessarium-Autoren"), pInf);
    lInf->setAlignment(Qt::AlignCenter);
    lInf->resize(220, 33);
    pInf->hide();
}

void TftMain::guard(const std::function<void()>& handler) {
    platform::guarded(prompts_, handler);
}

platform::NotifyEvent TftMain::notify(void (TftMain::*handler)(Sender)) {
    // The member pointer is captured by value; the sender is captured by reference only for the
    // guarded call, during which it lives.
    return [this, handler](Sender s) { guard([&] { (this->*handler)(s); }); };
}

platform::MouseEvent TftMain::mouse(void (TftMain::*handler)(Sender, MouseButton, Shift, int,
                                                             int)) {
    return [this, handler](Sender s, MouseButton b, Shift sh, int x, int y) {
        guard([&] { (this->*handler)(s, b, sh, x, y); });
    };
}

// The key arrives by reference so a handler may change it.
std::function<void(TftMain::Sender, int&, TftMain::Shift)>
TftMain::key(void (TftMain::*handler)(Sender, int&, Shift)) {
    return
        [this, handler](Sender s, int& k, Shift sh) { guard([&] { (this->*handler)(s, k, sh); }); };
}

// The form's event table.
void TftMain::bindEvents() {
    bLad->OnClick = notify(&TftMain::bLadClick);
    bLad->OnMouseUp = mouse(&TftMain::bLadMouseUp);
    // All ten slots share one click handler, which can tell them apart with slotIndexOf; a
    // double-click on a slot runs the load button's handler.
    for (auto* slot : slotButtons_) {
        slot->OnClick = notify(&TftMain::bM01Click);
        slot->OnDblClick = notify(&TftMain::bLadClick);
        slot->OnMouseUp = mouse(&TftMain::bLadMouseUp);
    }
    pFmt->OnClick = notify(&TftMain::pFmtClick);
    pFmt->OnMouseDown = mouse(&TftMain::pFmtMouseDown);
    eFmt->OnDblClick = notify(&TftMain::eFmtDblClick);
    eFmt->OnKeyDown = key(&TftMain::eFmtKeyDown);
    bMin->OnClick = notify(&TftMain::bMinClick);
    bMax->OnClick = notify(&TftMain::bMaxClick);
    bCol->OnClick = notify(&TftMain::bColClick);
    bCol->OnMouseDown = mouse(&TftMain::bColMouseDown);
    bDel->OnClick = notify(&TftMain::bDelClick);
    // The steps button and bSet run the same click handler.
    bStp->OnClick = notify(&TftMain::bSetClick);
    pStp->OnClick = notify(&TftMain::pStpClick);
    pStp->OnMouseDown = mouse(&TftMain::pStpMouseDown);
    eStp->OnDblClick = notify(&TftMain::eStpDblClick);
    eStp->OnKeyDown = key(&TftMain::eStpKeyDown);
    bSet->OnClick = notify(&TftMain::bSetClick);
    bSet->OnDblClick = notify(&TftMain::bSetDblClick);
    bFre->OnClick = notify(&TftMain::bFreClick);
    bRst->OnClick = notify(&TftMain::bRstClick);
    // Undo and redo share one handler for both click and double-click.
    bUdo->OnClick = notify(&TftMain::bUndoRedo);
    bUdo->OnDblClick = notify(&TftMain::bUndoRedo);
    bRdo->OnClick = notify(&TftMain::bUndoRedo);
    bRdo->OnDblClick = notify(&TftMain::bUndoRedo);
    bTst->OnClick = notify(&TftMain::bTstClick);
    bZab->OnClick = notify(&TftMain::bZabClick);
    bSav->OnClick = notify(&TftMain::bSavClick);
    bInf->OnMouseDown = mouse(&TftMain::bInfMouseDown);
    bInf->OnMouseUp = mouse(&TftMain::bInfMouseUp);
    bHlp->OnClick = notify(&TftMain::bHlpClick);
    bEnd->OnClick = notify(&TftMain::bEndClick);
    rBld->OnDblClick = notify(&TftMain::rBldDblClick);
    iBld->OnMouseDown = mouse(&TftMain::iBldMouseDown);
    // A mouse move carries no button, so it does not fit mouse() and is guarded directly.
    iBld->OnMouseMove = [this](Sender s, Shift sh, int x, int y) {
        guard([&] { iBldMouseMove(s, sh, x, y); });
    };
    iBld->OnMouseUp = mouse(&TftMain::iBldMouseUp);
}

// The undo ring with 100 entries is made before bUndoRedo runs; the texture gets 256x256, matching
// the format caption, before iBld is fitted to it.
void TftMain::FormCreate(Sender sender) {
    setOuterSize(1024, 736);
    rBldDblClick(sender);
    texture().setSize(256, 256);
    iBld->fitToPicture();
    undoRing = std::make_unique<editor::UndoRing>(100);
    bUndoRedo(sender);
    random.seedFromClock();
}

void TftMain::FormClose(Sender) {
    // A fill may be running below this close, inside its dispatch of events: end it, and let
    // the outermost fill free the ring once it has returned.
    closed_ = true;
    bSet->setDown(false);
    // fillDepth_ counts fills on the stack; with none running the ring is freed here, otherwise
    // the outermost fill frees it after it returns.
    if (fillDepth_ == 0) {
        undoRing.reset();
    }
}

void TftMain::closeEvent(QCloseEvent* event) {
    guard([this] { FormClose(this); });
    // The close is accepted even if FormClose fails inside the guard.
    event->accept();
}

void TftMain::keyPressEvent(QKeyEvent* event) {
    // Keys meant for the help viewer are not the window's.
    if (qobject_cast<QTextEdit*>(focusWidget())) {
        return;
    }
    // Copied into a local because the handler takes the key by reference; nothing reads it
    // afterwards.
    int key = event->key();
    guard([&] { FormKeyDown(this, key, event->modifiers()); });
}

// The texture is iBld's own picture, so edits through it show in that control.
editor::Bitmap& TftMain::texture() {
    return iBld->picture();
}

// The piece is the floating control's picture.
editor::Bitmap& TftMain::piece() {
    return iTmp->picture();
}

editor::Color TftMain::baseColor() const {
    return bCol->colorValue();
}

void TftMain::applyBaseColor(editor::Color c) {
    bCol->setColorValue(c);
    // Text stays readable on the button: luminance 128 or more gives black text, so white gives
    // black and a dark colour gives white.
    bCol->setFontColor(editor::luminance(c) >= 128 ? Qt::black : Qt::white);
}

void TftMain::showFormatCaption() {
    // Caption from the control's widget size, so a 256x256 control reads "256x256".
    pFmt->setCaption(QStringLiteral("%1x%2").arg(iBld->width()).arg(iBld->height()));
}

int TftMain::slotIndexOf(Sender sender) const {
    // Linear search over the ten slot buttons; any other sender, such as bLad, gives -1.
    for (int k = 0; k < 10; ++k) {
        if (slotButtons_[k] == sender) {
            return k;
        }
    }
    return -1;
}
