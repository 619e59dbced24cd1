/*
 * Builds the stamp settings window: four groups of spin boxes plus a check box. Each control is
 * created at the session's current value and only then connected, so every later change is copied
 * into the session through write or writeStamp, which both emit settingsChanged. The scale pair is
 * written as a whole, and only while its lower end is not above its upper end; an inverted pair is
 * undone when editing ends. resetToDefaults drives every control back through its own connection,
 * so a reset takes the same path as a user edit. Key presses in the window or any control pass
 * through passToWindow.
 */
#include "StampWindow.h"

#include "editor/paint/CutOut.h"
#include "editor/raster/SizeLimit.h"
#include "editor/session/TextureSession.h"
#include "frontend/EditorText.h"
#include "platform/Prompts.h"
#include "platform/QtColor.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The range starts at 0. addStampRow raises the minimum afterwards where a row needs a higher
// floor.
QSpinBox* makeSpinBox(const QString& name, int maximum, int value) {
    auto* box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(0, maximum);
    box->setValue(value);
    return box;
}

// Formats a least-to-most range through the editor's shared text, for use in tooltips.
QString range(int least, int most) {
    return QString::fromStdString(editor::rangeText(least, most));
}

// Only the low 24 bits are kept, zero-padded to six uppercase hex digits, so 0xFF00 shows as
// "00FF00".
QString hexText(editor::Color c) {
    return QStringLiteral("%1")
        .arg(editor::toRgb(c) & 0xFFFFFFu, 6, 16, QLatin1Char('0'))
        .toUpper();
}

} // namespace

StampWindow::StampWindow(editor::TextureSession& session, platform::Prompts& prompts,
                         QWidget* parent)
    : QWidget(parent, Qt::Tool), session_(session), prompts_(prompts) {
    setObjectName(QStringLiteral("stampWindow"));
    setWindowTitle(QStringLiteral("Stempel"));
    setToolTip(QStringLiteral("Einstellungen jedes Stücks · F6 oder Esc: schließen"));
    // The layout is parented to this widget, so layout() in addGroup and addDefaultsButton returns
    // it.
    new QVBoxLayout(this);
    addFormRows(addGroup(QStringLiteral("Form"),
                         QStringLiteral("Winkel und Größe jedes Stücks, zufällig im Bereich")));
    addColorRows(addGroup(QStringLiteral("Farbe"),
                          QStringLiteral("Helligkeit, Farbton und Sättigung jedes Stücks")));
    addSpreadRows(addGroup(QStringLiteral("Verteilung"),
                           QStringLiteral("Wo und wie oft die Füllung Stücke setzt, und wann sie "
                                          "endet")));
    addCutOutRows(addGroup(QStringLiteral("Freistellen"),
                           QStringLiteral("Der Hintergrund in der Schlüsselfarbe wird "
                                          "durchsichtig")));
    addDefaultsButton();
    // The filter is installed only after every row and the button exist. A child created later
    // would not send its keys to passToWindow.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

// The boxes keep their own width, so the window stays small beside the main window.
QFormLayout* StampWindow::addGroup(const QString& title, const QString& tip) {
    auto* group = new QGroupBox(title);
    group->setToolTip(tip);
    // The lowercased title gives object names such as "formGroup".
    group->setObjectName(title.toLower() + QStringLiteral("Group"));
    auto* rows = new QFormLayout(group);
    rows->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    layout()->addWidget(group);
    return rows;
}

// Each row starts at the model's value, which is off, so a fill is today's until one changes.
// The names are the command line's, so a setting found here is found there.
void StampWindow::addFormRows(QFormLayout* rows) {
    const editor::VariationSettings& v = session_.stampSettings().variation;
    using S = editor::StampSettings;
    addStampRow(rows, QStringLiteral("Winkel (±Grad)"), QStringLiteral("angleBox"),
                QStringLiteral("Dreht jedes Stück zufällig um bis zu so viele Grad nach links "
                               "oder rechts; 0: aus (--angle)."),
                0, editor::kMaxTurnDegrees, v.angle, [](S& s, int a) { s.variation.angle = a; });
    const QString scaleTip = QStringLiteral(" \"von\" darf nicht über \"bis\" liegen (--scale).");
    // Both scale boxes get no setter, so addStampRow connects nothing for them. The loop below
    // writes both ends together instead.
    scaleMinBox_ =
        addStampRow(rows, QStringLiteral("Größe von (%)"), QStringLiteral("scaleMinBox"),
                    QStringLiteral("Kleinste zufällige Größe jedes Stücks in Prozent.") + scaleTip,
                    editor::kMinScalePercent, editor::kMaxScalePercent, v.scaleMin, {});
    scaleMaxBox_ = addStampRow(rows, QStringLiteral("Größe bis (%)"), QStringLiteral("scaleMaxBox"),
                               QStringLiteral("Größte zufällige Größe jedes Stücks in Prozent; "
                                              "gleich der kleinsten: keine Zufallsgröße.") +
                                   scaleTip,
                               editor::kMinScalePercent, editor::kMaxScalePercent, v.scaleMax, {});
    for (QSpinBox* box : {scaleMinBox_, scaleMaxBox_}) {
        connect(box, &QSpinBox::valueChanged, this, [this] { scaleEdited(); });
        // editingFinished fires when a box loses focus or takes Enter. Only then is an inverted
        // pair undone, so typing through an intermediate value does not raise a warning.
        connect(box, &QSpinBox::editingFinished, this, [this, box] {
            if (scaleMinBox_->value() > scaleMaxBox_->value()) {
                refuseScale(box);
            }
        });
    }
}

void StampWindow::addColorRows(QFormLayout* rows) {
    const editor::VariationSettings& v = session_.stampSettings().variation;
    using S = editor::StampSettings;
    addStampRow(rows, QStringLiteral("Helligkeit (±%)"), QStringLiteral("valueBox"),
                QStringLiteral("Ändert die Helligkeit jedes Stücks zufällig um bis zu so viel "
                               "Prozent; 0: aus (--value)."),
                0, editor::kMaxShiftPercent, v.value, [](S& s, int x) { s.variation.value = x; });
    addStampRow(rows, QStringLiteral("Farbton (±Grad)"), QStringLiteral("hueBox"),
                QStringLiteral("Dreht den Farbton jedes Stücks zufällig um bis zu so viele Grad; "
                               "0: aus (--hue)."),
                0, editor::kMaxHueDegrees, v.hue, [](S& s, int x) { s.variation.hue = x; });
    addStampRow(rows, QStringLiteral("Sättigung (±%)"), QStringLiteral("saturationBox"),
                QStringLiteral("Ändert die Sättigung jedes Stücks zufällig um bis zu so viel "
                               "Prozent; 0: aus (--saturation)."),
                0, editor::kMaxShiftPercent, v.saturation,
                [](S& s, int x) { s.variation.saturation = x; });
}

void StampWindow::addSpreadRows(QFormLayout* rows) {
    const editor::StampSettings& stamp = session_.stampSettings();
    using S = editor::StampSettings;
    addStampRow(rows, QStringLiteral("Abstand (Pixel)"), QStringLiteral("spacingBox"),
                QStringLiteral("Kleinster Abstand der Mittelpunkte einer Füllung, bei nahtloser "
                               "Textur über die Ränder gemessen; die Füllung endet, wenn kein "
                               "Platz mehr bleibt. 0: aus (--spacing)."),
                0, static_cast<int>(editor::kMaxSide), stamp.spacing,
                [](S& s, int x) { s.spacing = x; });
    addStampRow(rows, QStringLiteral("Deckung (%)"), QStringLiteral("coverageBox"),
                QStringLiteral("Die Füllung endet, sobald so viel Prozent der Textur nicht mehr "
                               "die Grundfarbe zeigen; 0: aus (--coverage)."),
                0, 100, stamp.coverage, [](S& s, int x) { s.coverage = x; });
    addStampRow(rows, QStringLiteral("Toleranz (frei bis)"), QStringLiteral("freeToleranceBox"),
                QStringLiteral("Ein Punkt gilt als frei, solange keiner seiner Farbkanäle um mehr "
                               "als diesen Wert von der Grundfarbe abweicht; 0: genau die "
                               "Grundfarbe (--tolerance)."),
                0, editor::kMaxFreeTolerance, stamp.tolerance,
                [](S& s, int x) { s.tolerance = x; });
    addWeightsRow(rows);
}

// "Gewichte": how often each slot is taken, one box per slot, numbered and placed as the slot
// buttons are: two side by side, 01 and 02 at the top down to 09 and 10.
void StampWindow::addWeightsRow(QFormLayout* rows) {
    // The grid has two boxes per line. Slot k goes to row k / 2: k = 0 takes columns 0 and 1 of
    // row 0, and k = 9 takes columns 2 and 3 of row 4.
    auto* boxes = new QWidget;
    auto* grid = new QGridLayout(boxes);
    grid->setContentsMargins(0, 0, 0, 0);
    constexpr int kPerLine = 2;
    for (int k = 0; k < editor::TextureSession::kSlotCount; ++k) {
        // Two digits, zero-padded: k = 0 gives "01".
        const QString number = QStringLiteral("%1").arg(k + 1, 2, 10, QLatin1Char('0'));
        QSpinBox* box = makeSpinBox(QStringLiteral("weightBox%1").arg(k + 1), editor::kMaxWeight,
                                    session_.stampSettings().weights[std::size_t(k)]);
        box->setToolTip(QStringLiteral("Gewicht von Speicher %1: wie oft die Füllung ihn "
                                       "nimmt, im Verhältnis zu den anderen; 0: nie (--weights).")
                            .arg(number));
        // Both `k` and `value` are copied into the edit, so the lambda does not depend on the
        // loop's variables.
        connect(box, &QSpinBox::valueChanged, this, [this, k](int value) {
            writeStamp([=](editor::StampSettings& s) { s.weights[std::size_t(k)] = value; });
        });
        auto* label = new QLabel(number);
        label->setBuddy(box);
        grid->addWidget(label, k / kPerLine, 2 * (k % kPerLine));
        grid->addWidget(box, k / kPerLine, 2 * (k % kPerLine) + 1);
    }
    rows->addRow(QStringLiteral("Gewichte"), boxes);
}

QSpinBox* StampWindow::addStampRow(QFormLayout* rows, const QString& caption, const QString& name,
                                   const QString& tip, int least, int most, int value,
                                   const std::function<void(editor::StampSettings&, int)>& set) {
    // The value is set before the minimum is raised. Qt then lifts any value below `least` up to
    // it.
    QSpinBox* box = makeSpinBox(name, most, value);
    box->setMinimum(least);
    box->setToolTip(tip);
    // Connecting after the initial value is set means building the row writes nothing into the
    // session.
    if (set) {
        connect(box, &QSpinBox::valueChanged, this,
                [this, set](int v) { writeStamp([&](editor::StampSettings& s) { set(s, v); }); });
    }
    rows->addRow(caption, box);
    return box;
}

// The range goes into the model only while "von" is not above "bis", as the command line's
// MIN:MAX; a box left with a range the other way round goes back to the model's value.
void StampWindow::scaleEdited() {
    const int least = scaleMinBox_->value();
    const int most = scaleMaxBox_->value();
    // An inverted pair is skipped rather than written. refuseScale undoes it once editing ends.
    if (least > most) {
        return;
    }
    writeStamp([=](editor::StampSettings& s) {
        s.variation.scaleMin = least;
        s.variation.scaleMax = most;
    });
}

void StampWindow::refuseScale(QSpinBox* edited) {
    const editor::VariationSettings& v = session_.stampSettings().variation;
    // The text is built before setValue changes the box, so the message shows the rejected pair.
    const QString text = QStringLiteral("Größe von (%1 %) liegt über Größe bis (%2 %): ein "
                                        "ungültiger Bereich wird nicht übernommen.")
                             .arg(scaleMinBox_->value())
                             .arg(scaleMaxBox_->value());
    // This setValue triggers scaleEdited again. Example: with the model at 50–100, the upper box
    // is typed down to 40 and left; it goes back to 100, and 50–100 is written again.
    edited->setValue(edited == scaleMinBox_ ? v.scaleMin : v.scaleMax);
    prompts_.warning(text);
}

// "Freistellen": the key colour around a piece becomes transparent as it is taken.
void StampWindow::addCutOutRows(QFormLayout* rows) {
    // The cut-out lives in the fill settings rather than the stamp settings, so these rows use
    // write instead of writeStamp.
    const editor::CutOut& cutOut = session_.settings().cutOut;
    cutOutCheck_ = new QCheckBox(QStringLiteral("an"));
    cutOutCheck_->setObjectName(QStringLiteral("cutOutCheck"));
    cutOutCheck_->setChecked(cutOut.on);
    cutOutCheck_->setToolTip(QStringLiteral("Die Schlüsselfarbe um jedes Stück wird "
                                            "durchsichtig, sobald es genommen wird (--key)."));
    connect(cutOutCheck_, &QCheckBox::toggled, this, [this](bool checked) {
        write([=](editor::FillSettings& s) { s.cutOut.on = checked; });
    });
    rows->addRow(QStringLiteral("Freistellen"), cutOutCheck_);

    keyColorButton_ = new QPushButton;
    keyColorButton_->setObjectName(QStringLiteral("keyColorButton"));
    keyColorButton_->setToolTip(
        QStringLiteral("Farbe des Hintergrunds, der durchsichtig wird · Klick: wählen (--key)"));
    connect(keyColorButton_, &QPushButton::clicked, this, [this] { chooseKeyColor(); });
    rows->addRow(QStringLiteral("Schlüsselfarbe"), keyColorButton_);
    // The button exists by now, so its text and colour can be filled in from the session's key.
    showKeyColor();

    QSpinBox* tolerance =
        makeSpinBox(QStringLiteral("keyToleranceBox"), editor::kMaxKeyTolerance, cutOut.tolerance);
    tolerance->setToolTip(QStringLiteral("Größter Abstand je Farbkanal, der noch als "
                                         "Schlüsselfarbe gilt, %1 (--key-tolerance)")
                              .arg(range(0, editor::kMaxKeyTolerance)));
    connect(tolerance, &QSpinBox::valueChanged, this, [this](int value) {
        write([=](editor::FillSettings& s) { s.cutOut.tolerance = value; });
    });
    rows->addRow(QStringLiteral("Schlüsseltoleranz"), tolerance);

    QSpinBox* softEdge =
        makeSpinBox(QStringLiteral("softEdgeBox"), editor::kMaxSoftEdge, cutOut.softEdge);
    softEdge->setToolTip(QStringLiteral("Breite des Übergangs vom Hintergrund ins Stück, %1 "
                                        "(--soft-edge)")
                             .arg(range(0, editor::kMaxSoftEdge)));
    connect(softEdge, &QSpinBox::valueChanged, this, [this](int value) {
        write([=](editor::FillSettings& s) { s.cutOut.softEdge = value; });
    });
    rows->addRow(QStringLiteral("Weiche Kante (Pixel)"), softEdge);
}

void StampWindow::addDefaultsButton() {
    auto* button = new QPushButton(QStringLiteral("Standard"));
    button->setObjectName(QStringLiteral("defaultsButton"));
    button->setToolTip(QStringLiteral("Setzt jede Einstellung dieses Fensters zurück: alles aus"));
    connect(button, &QPushButton::clicked, this, [this] { resetToDefaults(); });
    layout()->addWidget(button);
}

// Every box and the check box back to the model's defaults; each writes its own setting, so
// the model ends where a fresh start begins.
void StampWindow::resetToDefaults() {
    // A default-constructed StampSettings and CutOut supply the values every control is reset to.
    const editor::StampSettings stamp;
    const editor::CutOut cutOut;
    const auto set = [this](const char* name, int value) {
        // Looks boxes up by the object names given when the rows were built. A renamed box must be
        // renamed here too.
        findChild<QSpinBox*>(QLatin1String(name))->setValue(value);
    };
    set("angleBox", stamp.variation.angle);
    // Raising the upper box first, to at least the current lower value, means the following steps
    // never leave the lower box above the upper one. Example: 150–200 reset to 100–120 passes
    // through 150–150 and 100–150, then ends at 100–120; each step is a valid pair that
    // scaleEdited writes.
    scaleMaxBox_->setValue(std::max(stamp.variation.scaleMax, scaleMinBox_->value()));
    scaleMinBox_->setValue(stamp.variation.scaleMin);
    scaleMaxBox_->setValue(stamp.variation.scaleMax);
    set("valueBox", stamp.variation.value);
    set("hueBox", stamp.variation.hue);
    set("saturationBox", stamp.variation.saturation);
    set("spacingBox", stamp.spacing);
    set("coverageBox", stamp.coverage);
    set("freeToleranceBox", stamp.tolerance);
    for (int k = 0; k < editor::TextureSession::kSlotCount; ++k) {
        findChild<QSpinBox*>(QStringLiteral("weightBox%1").arg(k + 1))
            ->setValue(stamp.weights[std::size_t(k)]);
    }
    cutOutCheck_->setChecked(cutOut.on);
    set("keyToleranceBox", cutOut.tolerance);
    set("softEdgeBox", cutOut.softEdge);
    // The key colour has no box to reset, so it is written directly and its button redrawn.
    write([&](editor::FillSettings& s) { s.cutOut.key = cutOut.key; });
    showKeyColor();
}

void StampWindow::chooseKeyColor() {
    // An empty result leaves the key colour as it is.
    if (std::optional<editor::Color> c = prompts_.chooseColor(session_.settings().cutOut.key)) {
        write([c](editor::FillSettings& s) { s.cutOut.key = *c; });
        showKeyColor();
    }
}

void StampWindow::showKeyColor() {
    const editor::Color key = session_.settings().cutOut.key;
    keyColorButton_->setText(hexText(key));
    QPalette palette = keyColorButton_->palette();
    // The button's own colour shows the key, beside its hex text.
    palette.setColor(QPalette::Button, platform::toQColor(key));
    keyColorButton_->setPalette(palette);
}

// Copies the session's fill settings, edits the copy and stores it back whole. The signal lets
// SettingsBinder redraw the slot faces.
void StampWindow::write(const std::function<void(editor::FillSettings&)>& edit) {
    editor::FillSettings settings = session_.settings();
    edit(settings);
    session_.setSettings(settings);
    emit settingsChanged();
}

// Same pattern as write, for the stamp settings.
void StampWindow::writeStamp(const std::function<void(editor::StampSettings&)>& edit) {
    editor::StampSettings settings = session_.stampSettings();
    edit(settings);
    session_.setStampSettings(settings);
    emit settingsChanged();
}

void StampWindow::toggle() {
    setVisible(!isVisible());
}

// Escape closes the window; the main window's keys run from here too (the boxes take none of
// them but their own undo, which the texture's undo replaces here).
void StampWindow::keyPressEvent(QKeyEvent* event) {
    // Keys not taken by passToWindow get the default handling.
    if (!passToWindow(event)) {
        QWidget::keyPressEvent(event);
    }
}

bool StampWindow::eventFilter(QObject* watched, QEvent* event) {
    // Returning true stops the key at the filter, so a box never sees a key the main window ran,
    // such as its own Ctrl+Z undo.
    if (event->type() == QEvent::KeyPress && passToWindow(static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool StampWindow::passToWindow(QKeyEvent* event) {
    // Only plain Escape hides the window; Escape with a modifier is passed on.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        hide();
        return true;
    }
    // Relies on Qt's F1 to F35 key codes being consecutive.
    const bool functionKey = event->key() >= Qt::Key_F1 && event->key() <= Qt::Key_F35;
    const bool windowKey = functionKey || (event->modifiers() & Qt::ControlModifier);
    // With no handler set, or the handler refusing the key, false lets the key go on to the box or
    // the window.
    return windowKey && windowKeys_ && windowKeys_(event->key(), event->modifiers());
}
