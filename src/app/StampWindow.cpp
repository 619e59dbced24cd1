#include "StampWindow.h"

#include "editor/CutOut.h"
#include "editor/SizeLimit.h"
#include "editor/TextureSession.h"
#include "platform/Prompts.h"
#include "platform/QtColor.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpinBox>

namespace {

QSpinBox* makeSpinBox(const QString& name, int maximum, int value) {
    auto* box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(0, maximum);
    box->setValue(value);
    return box;
}

QString hexText(editor::Color c) {
    return QStringLiteral("%1")
        .arg(editor::toRgb(c) & 0xFFFFFFu, 6, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace

StampWindow::StampWindow(editor::TextureSession& session, platform::Prompts& prompts,
                         QWidget* parent)
    : QWidget(parent, Qt::Tool), session_(session), prompts_(prompts),
      rows_(new QFormLayout(this)) {
    setObjectName(QStringLiteral("stampWindow"));
    setWindowTitle(QStringLiteral("Stempel"));
    setToolTip(QStringLiteral("Einstellungen jedes Stücks · F6: schließen"));
    // The boxes keep their own width, so the window stays small beside the main window.
    rows_->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    addCutOutRows();
    addVariationRows();
    addWeightsRow();
}

// Each row starts at the model's value, which is off, so a fill is today's until one changes.
void StampWindow::addVariationRows() {
    const editor::StampSettings& stamp = session_.stampSettings();
    using S = editor::StampSettings;
    addStampRow(QStringLiteral("Winkel (±Grad)"), QStringLiteral("angleBox"),
                QStringLiteral("Dreht jedes Stück zufällig um bis zu so viele Grad nach links "
                               "oder rechts; 0: aus."),
                0, editor::kMaxTurnDegrees, stamp.variation.angle,
                [](S& s, int v) { s.variation.angle = v; });
    addStampRow(QStringLiteral("Größe von (%)"), QStringLiteral("scaleMinBox"),
                QStringLiteral("Kleinste zufällige Größe jedes Stücks in Prozent."),
                editor::kMinScalePercent, editor::kMaxScalePercent, stamp.variation.scaleMin,
                [](S& s, int v) { s.variation.scaleMin = v; });
    addStampRow(QStringLiteral("Größe bis (%)"), QStringLiteral("scaleMaxBox"),
                QStringLiteral("Größte zufällige Größe jedes Stücks in Prozent; gleich der "
                               "kleinsten: keine Zufallsgröße."),
                editor::kMinScalePercent, editor::kMaxScalePercent, stamp.variation.scaleMax,
                [](S& s, int v) { s.variation.scaleMax = v; });
    addStampRow(QStringLiteral("Helligkeit (±%)"), QStringLiteral("valueBox"),
                QStringLiteral("Ändert die Helligkeit jedes Stücks zufällig um bis zu so viel "
                               "Prozent; 0: aus."),
                0, editor::kMaxShiftPercent, stamp.variation.value,
                [](S& s, int v) { s.variation.value = v; });
    addStampRow(QStringLiteral("Farbton (±Grad)"), QStringLiteral("hueBox"),
                QStringLiteral("Dreht den Farbton jedes Stücks zufällig um bis zu so viele Grad; "
                               "0: aus."),
                0, editor::kMaxHueDegrees, stamp.variation.hue,
                [](S& s, int v) { s.variation.hue = v; });
    addStampRow(QStringLiteral("Sättigung (±%)"), QStringLiteral("saturationBox"),
                QStringLiteral("Ändert die Sättigung jedes Stücks zufällig um bis zu so viel "
                               "Prozent; 0: aus."),
                0, editor::kMaxShiftPercent, stamp.variation.saturation,
                [](S& s, int v) { s.variation.saturation = v; });
    addStampRow(QStringLiteral("Abstand (Pixel)"), QStringLiteral("spacingBox"),
                QStringLiteral("Kleinster Abstand der Mittelpunkte einer Füllung, bei nahtloser "
                               "Textur über die Ränder gemessen; die Füllung endet, wenn kein "
                               "Platz mehr bleibt. 0: aus."),
                0, static_cast<int>(editor::kMaxSide), stamp.spacing,
                [](S& s, int v) { s.spacing = v; });
    addStampRow(QStringLiteral("Deckung (%)"), QStringLiteral("coverageBox"),
                QStringLiteral("Die Füllung endet, sobald so viel Prozent der Textur nicht mehr "
                               "die Grundfarbe zeigen; 0: aus."),
                0, 100, stamp.coverage, [](S& s, int v) { s.coverage = v; });
    addStampRow(QStringLiteral("Frei bis"), QStringLiteral("freeToleranceBox"),
                QStringLiteral("Ein Punkt gilt als frei, solange keiner seiner Farbkanäle um mehr "
                               "als diesen Wert von der Grundfarbe abweicht; 0: genau die "
                               "Grundfarbe."),
                0, editor::kMaxFreeTolerance, stamp.tolerance,
                [](S& s, int v) { s.tolerance = v; });
}

// "Gewichte": how often each slot is taken, one box per slot.
void StampWindow::addWeightsRow() {
    auto* boxes = new QWidget;
    auto* grid = new QGridLayout(boxes);
    grid->setContentsMargins(0, 0, 0, 0);
    constexpr int kPerLine = 5; // two lines keep the window narrow
    for (int k = 0; k < editor::TextureSession::kSlotCount; ++k) {
        QSpinBox* box = makeSpinBox(QStringLiteral("weightBox%1").arg(k + 1), editor::kMaxWeight,
                                    session_.stampSettings().weights[std::size_t(k)]);
        box->setToolTip(QStringLiteral("Gewicht von Speicher %1: wie oft die Füllung ihn "
                                       "nimmt, im Verhältnis zu den anderen; 0: nie.")
                            .arg(k + 1, 2, 10, QLatin1Char('0')));
        connect(box, &QSpinBox::valueChanged, this, [this, k](int value) {
            writeStamp([=](editor::StampSettings& s) { s.weights[std::size_t(k)] = value; });
        });
        grid->addWidget(box, k / kPerLine, k % kPerLine);
    }
    rows_->addRow(QStringLiteral("Gewichte"), boxes);
}

void StampWindow::addStampRow(const QString& caption, const QString& name, const QString& tip,
                              int least, int most, int value,
                              const std::function<void(editor::StampSettings&, int)>& set) {
    QSpinBox* box = makeSpinBox(name, most, value);
    box->setMinimum(least);
    box->setToolTip(tip);
    connect(box, &QSpinBox::valueChanged, this,
            [this, set](int v) { writeStamp([&](editor::StampSettings& s) { set(s, v); }); });
    rows_->addRow(caption, box);
}

// "Freistellen": the key colour around a piece becomes transparent as it is taken.
void StampWindow::addCutOutRows() {
    const editor::CutOut& cutOut = session_.settings().cutOut;
    auto* on = new QCheckBox;
    on->setObjectName(QStringLiteral("cutOutCheck"));
    on->setChecked(cutOut.on);
    connect(on, &QCheckBox::toggled, this, [this](bool checked) {
        write([=](editor::FillSettings& s) { s.cutOut.on = checked; });
    });
    addRow("Freistellen", on,
           "Die Schlüsselfarbe um jedes Stück wird durchsichtig, sobald es genommen wird");

    keyColorButton_ = new QPushButton;
    keyColorButton_->setObjectName(QStringLiteral("keyColorButton"));
    connect(keyColorButton_, &QPushButton::clicked, this, [this] { chooseKeyColor(); });
    addRow("Schlüsselfarbe", keyColorButton_,
           "Farbe des Hintergrunds, der durchsichtig wird · Klick: wählen");
    showKeyColor();

    QSpinBox* tolerance =
        makeSpinBox(QStringLiteral("keyToleranceBox"), editor::kMaxKeyTolerance, cutOut.tolerance);
    connect(tolerance, &QSpinBox::valueChanged, this, [this](int value) {
        write([=](editor::FillSettings& s) { s.cutOut.tolerance = value; });
    });
    addRow("Toleranz", tolerance,
           "Größter Abstand je Farbkanal, der noch als Schlüsselfarbe gilt (0 bis 255)");

    QSpinBox* softEdge =
        makeSpinBox(QStringLiteral("softEdgeBox"), editor::kMaxSoftEdge, cutOut.softEdge);
    connect(softEdge, &QSpinBox::valueChanged, this, [this](int value) {
        write([=](editor::FillSettings& s) { s.cutOut.softEdge = value; });
    });
    addRow("Weiche Kante (Pixel)", softEdge,
           "Breite des Übergangs vom Hintergrund ins Stück (0 bis 64)");
}

void StampWindow::addRow(const char* label, QWidget* control, const char* tip) {
    control->setToolTip(QString::fromUtf8(tip));
    rows_->addRow(QString::fromUtf8(label), control);
}

void StampWindow::chooseKeyColor() {
    if (std::optional<editor::Color> c = prompts_.chooseColor(session_.settings().cutOut.key)) {
        write([c](editor::FillSettings& s) { s.cutOut.key = *c; });
        showKeyColor();
    }
}

void StampWindow::showKeyColor() {
    const editor::Color key = session_.settings().cutOut.key;
    keyColorButton_->setText(hexText(key));
    QPalette palette = keyColorButton_->palette();
    palette.setColor(QPalette::Button, platform::toQColor(key));
    keyColorButton_->setPalette(palette);
}

void StampWindow::write(const std::function<void(editor::FillSettings&)>& edit) {
    editor::FillSettings settings = session_.settings();
    edit(settings);
    session_.setSettings(settings);
    emit settingsChanged();
}

void StampWindow::writeStamp(const std::function<void(editor::StampSettings&)>& edit) {
    editor::StampSettings settings = session_.stampSettings();
    edit(settings);
    session_.setStampSettings(settings);
    emit settingsChanged();
}

void StampWindow::toggle() {
    setVisible(!isVisible());
}

// F6 closes the window as it opened it, also from one of its boxes: none of them uses the key,
// and the boxes hold the focus nearly always.
void StampWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F6 && event->modifiers() == Qt::NoModifier) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}
