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
    return palette;
}

template <typename Control> Control* named(Control* control, const char* name) {
    control->setObjectName(QLatin1String(name));
    return control;
}

template <typename Button>
Button* makeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = named(new Button(parent), name);
    button->setCaption(caption);
    return button;
}

widgets::PanelButton* makePushButton(QWidget* parent, const char* name, const QString& caption) {
    return makeButton<widgets::PanelButton>(parent, name, caption);
}

// The toggle groups: in each, at most one button is down.
enum class ToggleGroup {
    None = 0, // a toggle on its own
    Blend = 1,
    AreaFill = 2,
    Orientation = 3,
};

widgets::ToggleButton* makeToggle(QWidget* parent, const char* name, const QString& caption,
                                  ToggleGroup toggleGroup, bool allowAllUp, bool down) {
    const int group = static_cast<int>(toggleGroup);
    auto* button = makeButton<widgets::ToggleButton>(parent, name, caption);
    // As when the form is read: only values that differ from the defaults are written, in this
    // order. Writing allowAllUp false while the group is still 0 would turn it true, and the
    // group would share that.
    if (allowAllUp) {
        button->setAllowAllUp(true);
    }
    if (group != 0) {
        button->setGroupIndex(group);
    }
    if (down) {
        button->setDown(true);
    }
    return button;
}

QString twoDigits(int number) {
    return QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
}

widgets::SlotButton* makeSlotButton(QWidget* parent, int number) {
    auto* button = new widgets::SlotButton(parent);
    button->setObjectName(QStringLiteral("slotButton") + twoDigits(number));
    button->setCaption(twoDigits(number));
    button->setFont(tahoma(20));
    button->setAllowAllUp(true);
    return button;
}

widgets::BevelPanel* makeInputPanel(QWidget* parent, const char* name, const QString& caption) {
    auto* panel = named(new widgets::BevelPanel(parent), name);
    panel->setBevelOuter(widgets::BevelCut::Lowered);
    panel->setBevelInner(widgets::BevelCut::Raised);
    panel->setCaption(caption);
    return panel;
}

widgets::CaptionEdit* makeEditor(QWidget* panel, const char* name, const QString& text) {
    auto* edit = named(new widgets::CaptionEdit(panel), name);
    edit->setText(text);
    edit->setFrame(false);
    edit->hide();
    return edit;
}

widgets::PictureView* makeHiddenImage(QWidget* parent, const QString& name) {
    auto* image = new widgets::PictureView(parent);
    image->setObjectName(name);
    image->hide();
    return image;
}

} // namespace

void MainWindowControls::createControls(QWidget* window) {
    window->setFont(tahoma(13));
    window->setPalette(buttonPalette(window->palette()));
    column = named(new widgets::BevelPanel(window), "column");
    createColumn();
    createDisplay(window);
    statusLine = named(new widgets::StatusLine(window), "statusLine");
}

void MainWindowControls::createColumn() {
    QWidget* c = column;
    loadTextureButton = makePushButton(c, "loadTextureButton", QStringLiteral("Textur laden"));
    for (int k = 0; k < kSlotCount; ++k) {
        slotButtons[k] = makeSlotButton(c, k + 1);
    }
    mirrorToggle = makeToggle(c, "mirrorToggle", QStringLiteral("Spiegeln"),
                              ToggleGroup::Orientation, true, false);
    rotateToggle = makeToggle(c, "rotateToggle", QStringLiteral("Drehen"), ToggleGroup::Orientation,
                              true, false);
    formatPanel = makeInputPanel(c, "formatPanel", QStringLiteral("256x256"));
    formatEditor = makeEditor(formatPanel, "formatEditor", QStringLiteral("256x256"));
    seamlessToggle = makeToggle(c, "seamlessToggle", QStringLiteral("Nahtlose Textur"),
                                ToggleGroup::None, true, true);
    using editor::BlendMode;
    copyMode = makeToggle(c, "copyMode", QStringLiteral("Kopie"), ToggleGroup::Blend, false,
                          editor::kDefaultBlend == BlendMode::Copy);
    darkerMode = makeToggle(c, "darkerMode", QStringLiteral("Dunkel"), ToggleGroup::Blend, false,
                            editor::kDefaultBlend == BlendMode::Darker);
    lighterMode = makeToggle(c, "lighterMode", QStringLiteral("Hell"), ToggleGroup::Blend, false,
                             editor::kDefaultBlend == BlendMode::Lighter);
    baseColorButton = makePushButton(c, "baseColorButton", QStringLiteral("Grundfarbe"));
    baseColorButton->setParentColor(false);
    baseColorButton->setColorValue(editor::white);
    clearButton = makePushButton(c, "clearButton", QStringLiteral("Textur löschen"));
    stepButton = makePushButton(c, "stepButton", QStringLiteral("Schritte"));
    stepPanel = makeInputPanel(c, "stepPanel", QStringLiteral("oo"));
    stepEditor = makeEditor(stepPanel, "stepEditor", QStringLiteral("0"));
    randomFillButton = makeToggle(c, "randomFillButton", QStringLiteral("Zufällige Füllung"),
                                  ToggleGroup::None, true, false);
    freeFillButton = makeToggle(c, "freeFillButton", QStringLiteral("Freiflächen füllen"),
                                ToggleGroup::AreaFill, true, false);
    remainingFillButton = makeToggle(c, "remainingFillButton", QStringLiteral("Restflächen füllen"),
                                     ToggleGroup::AreaFill, true, false);
    undoButton = makePushButton(c, "undoButton", QStringLiteral("zurück"));
    redoButton = makePushButton(c, "redoButton", QStringLiteral("vorwärts"));
    parquetButton = makeToggle(c, "parquetButton", QStringLiteral("Parkett-Anzeige"),
                               ToggleGroup::None, true, false);
    copyButton = makePushButton(c, "copyButton", QStringLiteral("Zwischenablage"));
    saveButton = makePushButton(c, "saveButton", QStringLiteral("Textur speichern"));
    infoButton = makePushButton(c, "infoButton", QStringLiteral("i"));
    infoButton->setFont(tahoma(13, true));
    helpButton =
        makeToggle(c, "helpButton", QStringLiteral("Hilfe"), ToggleGroup::None, true, false);
    endButton = makePushButton(c, "endButton", QStringLiteral("Ende"));
}

void MainWindowControls::createDisplay(QWidget* window) {
    display = named(new widgets::BevelPanel(window), "display");
    textureArea = named(new widgets::BevelPanel(display), "textureArea");
    textureArea->setBevelOuter(widgets::BevelCut::None);
    textureArea->setBevelInner(widgets::BevelCut::None);
    // Child order is stacking order: the texture at the bottom, the piece above it.
    textureImage = named(new widgets::PictureView(textureArea), "textureImage");
    pieceImage = makeHiddenImage(textureArea, QStringLiteral("pieceImage"));
    pieceImage->setAttribute(Qt::WA_TransparentForMouseEvents);
    pieceImage->setShowsAlpha(true);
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
    infoPanel->hide();
}
