/*
 * Creates each widget of the main window with its object name, parent, font and starting state,
 * but with no captions or positions: the captions come from the action table and the places from
 * the layout. createControls sets the window's font and palette first, then builds the column of
 * buttons, toggles and entry panels, the display with the texture area, help viewer and info box,
 * and finally the status line. The toggle groups decide which toggles exclude one another. The
 * blend toggles start from editor::kDefaultBlend, and the seamless toggle starts checked.
 */
#include "MainWindowControls.h"

#include "editor/paint/Blend.h"
#include "widgets/BevelPanel.h"
#include "widgets/CaptionEdit.h"
#include "widgets/PanelButton.h"
#include "widgets/PictureView.h"
#include "widgets/SlotButton.h"
#include "widgets/StatusLine.h"
#include "widgets/ToggleButton.h"

#include <QLabel>
#include <QTextEdit>

namespace {

// The families are tried in the listed order, so a system without Tahoma falls back to Liberation
// Sans or DejaVu Sans; the size is set in pixels rather than points, so it does not follow the
// screen's DPI.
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
    // The palette arrives by value, so the caller's own is left as it was; only the face,
    // highlight and shadow roles that draw the bevels are overridden.
    palette.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    palette.setColor(QPalette::Button, QColor(0xF0, 0xF0, 0xF0));
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
    return palette;
}

// Returns the control it was given, so a widget can be created, named and stored in one
// expression; the object names also let the widgets be found with findChild.
template <typename Control> Control* named(Control* control, const char* name) {
    control->setObjectName(QLatin1String(name));
    return control;
}

// Captions come from the window's action table.
widgets::PanelButton* makePushButton(QWidget* parent, const char* name) {
    return named(new widgets::PanelButton(parent), name);
}

// The toggle groups: in each, at most one button is checked.
enum class ToggleGroup {
    // The number is passed to setGroupIndex as it stands; None (0) is never written, so the toggle
    // stays outside any group.
    None = 0, // a toggle on its own
    Blend = 1,
    AreaFill = 2,
    Orientation = 3,
};

widgets::ToggleButton* makeToggle(QWidget* parent, const char* name, ToggleGroup toggleGroup,
                                  bool allowAllUp, bool checked) {
    const int group = static_cast<int>(toggleGroup);
    auto* button = named(new widgets::ToggleButton(parent), name);
    // As when the form is read: only values that differ from the defaults are written, in this
    // order. Writing allowAllUp false while the group is still 0 would turn it true, and the
    // group would share that.
    if (allowAllUp) {
        button->setAllowAllUp(true);
    }
    if (group != 0) {
        button->setGroupIndex(group);
    }
    if (checked) {
        button->setChecked(true);
    }
    return button;
}

QString twoDigits(int number) {
    // Pads with zeros to two decimal digits: 1 gives "01" and 10 gives "10".
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

widgets::SlotButton* makeSlotButton(QWidget* parent, int number) {
    auto* button = new widgets::SlotButton(parent);
    // The number is one-based, as createColumn passes k + 1, so slot 0 is named "slotButton01".
    button->setObjectName(QStringLiteral("slotButton") + twoDigits(number));
    // A larger font than the window's 13 pixels, for the two-digit slot numbers.
    button->setFont(tahoma(20));
    button->setAllowAllUp(true);
    return button;
}

widgets::BevelPanel* makeInputPanel(QWidget* parent, const char* name) {
    auto* panel = named(new widgets::BevelPanel(parent), name);
    panel->setBevelOuter(widgets::BevelCut::Lowered);
    panel->setBevelInner(widgets::BevelCut::Raised);
    return panel;
}

widgets::CaptionEdit* makeEditor(QWidget* panel, const char* name, const QString& text) {
    // The editor is a child of its panel, so it sits over the panel and moves with it. It stays
    // hidden until openEditor in the action table shows it, and that call replaces this starting
    // text with the panel's caption.
    auto* edit = named(new widgets::CaptionEdit(panel), name);
    edit->setText(text);
    edit->setFrame(false);
    edit->hide();
    return edit;
}

widgets::PictureView* makeHiddenImage(QWidget* parent, const QString& name) {
    // The piece and the parquet preview start hidden and appear only when the viewport shows them.
    auto* image = new widgets::PictureView(parent);
    image->setObjectName(name);
    image->hide();
    return image;
}

} // namespace

void MainWindowControls::createControls(QWidget* window) {
    // These are set on the window before any child exists, so each control takes them unless it
    // sets its own, as the slot buttons and infoButton do.
    window->setFont(tahoma(13));
    window->setPalette(buttonPalette(window->palette()));
    // The column must exist before createColumn, which parents all of its controls to it.
    column = named(new widgets::BevelPanel(window), "column");
    createColumn();
    createDisplay(window);
    statusLine = named(new widgets::StatusLine(window), "statusLine");
}

void MainWindowControls::createColumn() {
    QWidget* c = column;
    loadTextureButton = makePushButton(c, "loadTextureButton");
    for (int k = 0; k < kSlotCount; ++k) {
        slotButtons[k] = makeSlotButton(c, k + 1);
    }
    // Mirror and rotate share a group that allows all up, so at most one of them is down and both
    // may be up.
    mirrorToggle = makeToggle(c, "mirrorToggle", ToggleGroup::Orientation, true, false);
    rotateToggle = makeToggle(c, "rotateToggle", ToggleGroup::Orientation, true, false);
    formatPanel = makeInputPanel(c, "formatPanel");
    formatEditor = makeEditor(formatPanel, "formatEditor", QStringLiteral("256x256"));
    seamlessToggle = makeToggle(c, "seamlessToggle", ToggleGroup::None, true, true);
    using editor::BlendMode;
    // The three blend modes share a group, the only group here without allowAllUp; the one whose
    // mode equals editor::kDefaultBlend starts checked.
    copyMode = makeToggle(c, "copyMode", ToggleGroup::Blend, false,
                          editor::kDefaultBlend == BlendMode::Copy);
    darkerMode = makeToggle(c, "darkerMode", ToggleGroup::Blend, false,
                            editor::kDefaultBlend == BlendMode::Darker);
    lighterMode = makeToggle(c, "lighterMode", ToggleGroup::Blend, false,
                             editor::kDefaultBlend == BlendMode::Lighter);
    // The base colour button starts at editor::white, the same colour a right click swaps with
    // black.
    baseColorButton = makePushButton(c, "baseColorButton");
    baseColorButton->setParentColor(false);
    baseColorButton->setColorValue(editor::white);
    clearButton = makePushButton(c, "clearButton");
    stepButton = makePushButton(c, "stepButton");
    stepPanel = makeInputPanel(c, "stepPanel");
    stepEditor = makeEditor(stepPanel, "stepEditor", QStringLiteral("0"));
    randomFillButton = makeToggle(c, "randomFillButton", ToggleGroup::None, true, false);
    // The random fill has no group of its own, while the free and remaining fills share one, so at
    // most one area fill is down at a time.
    freeFillButton = makeToggle(c, "freeFillButton", ToggleGroup::AreaFill, true, false);
    remainingFillButton = makeToggle(c, "remainingFillButton", ToggleGroup::AreaFill, true, false);
    undoButton = makePushButton(c, "undoButton");
    redoButton = makePushButton(c, "redoButton");
    parquetButton = makeToggle(c, "parquetButton", ToggleGroup::None, true, false);
    copyButton = makePushButton(c, "copyButton");
    saveButton = makePushButton(c, "saveButton");
    infoButton = makePushButton(c, "infoButton");
    // Only the "i" caption is bold.
    infoButton->setFont(tahoma(13, true));
    helpButton = makeToggle(c, "helpButton", ToggleGroup::None, true, false);
    endButton = makePushButton(c, "endButton");
}

void MainWindowControls::createDisplay(QWidget* window) {
    display = named(new widgets::BevelPanel(window), "display");
    textureArea = named(new widgets::BevelPanel(display), "textureArea");
    textureArea->setBevelOuter(widgets::BevelCut::None);
    textureArea->setBevelInner(widgets::BevelCut::None);
    // Child order is stacking order: the texture at the bottom, the piece above it.
    textureImage = named(new widgets::PictureView(textureArea), "textureImage");
    pieceImage = makeHiddenImage(textureArea, QStringLiteral("pieceImage"));
    // Mouse events pass through the piece to the texture beneath it, so a drag that shows the
    // piece under the pointer keeps reaching textureImage.
    pieceImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The piece is drawn with its alpha, so its transparent parts let the texture below show
    // through.
    pieceImage->setShowsAlpha(true);
    // Created after the piece, so it stacks above both the texture and the piece.
    parquetImage = makeHiddenImage(textureArea, QStringLiteral("parquetImage"));

    helpViewer = named(new QTextEdit(display), "helpViewer");
    helpViewer->setReadOnly(true);
    helpViewer->setFont(tahoma(13));
    helpViewer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    helpViewer->setPlainText(QStringLiteral("eHlp"));
    helpViewer->hide();

    infoPanel = named(new widgets::BevelPanel(display), "infoPanel");
    infoPanel->setBevelOuter(widgets::BevelCut::Lowered);
    infoPanel->setBevelInner(widgets::BevelCut::Lowered);
    infoPanel->resize(233, 53);
    infoLabel =
        named(new QLabel(QStringLiteral("Tessarium 1.0 (c) die Tessarium-Autoren"), infoPanel),
              "infoLabel");
    infoLabel->setAlignment(Qt::AlignCenter);
    infoLabel->resize(220, 33);
    // The info box stays hidden until the "i" button is held down.
    infoPanel->hide();
}
