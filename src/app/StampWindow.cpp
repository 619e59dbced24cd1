#include "StampWindow.h"

#include "editor/CutOut.h"
#include "editor/TextureSession.h"
#include "platform/Prompts.h"
#include "platform/QtColor.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>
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
    addCutOutRows();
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
    rows_->addRow(QStringLiteral("Freistellen"), on);

    keyColorButton_ = new QPushButton;
    keyColorButton_->setObjectName(QStringLiteral("keyColorButton"));
    connect(keyColorButton_, &QPushButton::clicked, this, [this] { chooseKeyColor(); });
    rows_->addRow(QStringLiteral("Schlüsselfarbe"), keyColorButton_);
    showKeyColor();

    QSpinBox* tolerance =
        makeSpinBox(QStringLiteral("keyToleranceBox"), editor::kMaxKeyTolerance, cutOut.tolerance);
    connect(tolerance, &QSpinBox::valueChanged, this, [this](int value) {
        write([=](editor::FillSettings& s) { s.cutOut.tolerance = value; });
    });
    rows_->addRow(QStringLiteral("Toleranz"), tolerance);

    QSpinBox* softEdge =
        makeSpinBox(QStringLiteral("softEdgeBox"), editor::kMaxSoftEdge, cutOut.softEdge);
    connect(softEdge, &QSpinBox::valueChanged, this, [this](int value) {
        write([=](editor::FillSettings& s) { s.cutOut.softEdge = value; });
    });
    rows_->addRow(QStringLiteral("Weiche Kante (Pixel)"), softEdge);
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

void StampWindow::toggle() {
    setVisible(!isVisible());
}

// F6 closes the window as it opened it, unless a field takes the key.
void StampWindow::keyPressEvent(QKeyEvent* event) {
    const QWidget* focused = focusWidget();
    const bool inField = qobject_cast<const QLineEdit*>(focused) != nullptr ||
                         qobject_cast<const QAbstractSpinBox*>(focused) != nullptr;
    if (event->key() == Qt::Key_F6 && event->modifiers() == Qt::NoModifier && !inField) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}
