#include "QtPrompts.h"

#include "QtColor.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>

namespace platform {

// Each entry keeps its own label, and Qt gets the patterns after it in the form it applies; the
// dialogs hide that second list (HideNameFilterDetails), so the user reads the label alone.
QString qtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList names;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        names << parts[i].trimmed() + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return names.join(QStringLiteral(";;"));
}

namespace {

// The extension the first pattern of a Qt name filter gives, e.g. "png" for "PNG (*.png)".
QString suffixOfNameFilter(const QString& nameFilter) {
    static const QRegularExpression pattern(QStringLiteral(R"(\*\.(\w+))"));
    return pattern.match(nameFilter).captured(1);
}

void prepare(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
}

} // namespace

std::optional<QString> QtPrompts::openFile(const OpenFileRequest& request) {
    QFileDialog dialog(window_, QString(), request.initialDir, qtNameFilters(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Any typed name goes to the loader, whose own messages say why a file cannot be read.
    dialog.setFileMode(QFileDialog::AnyFile);
    prepare(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtPrompts::saveFile(const SaveFileRequest& request) {
    QFileDialog dialog(window_, QString(), request.initialDir, qtNameFilters(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The window asks before overwriting, with its own words.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    prepare(dialog);
    dialog.setDefaultSuffix(request.defaultExt);
    // A name typed without an extension takes the one of the type the user chose.
    QObject::connect(
        &dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& nameFilter) {
            if (const QString suffix = suffixOfNameFilter(nameFilter); !suffix.isEmpty()) {
                dialog.setDefaultSuffix(suffix);
            }
        });
    if (!request.fileName.isEmpty()) {
        dialog.selectFile(request.fileName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

std::optional<editor::Rgb> QtPrompts::chooseColor(editor::Rgb initial) {
    const QColor chosen = QColorDialog::getColor(toQColor(initial), window_, QString(),
                                                 QColorDialog::DontUseNativeDialog);
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    return toEditorColor(chosen);
}

bool QtPrompts::confirm(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, window_);
    QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    // Enter must not overwrite a file by accident: "Nein" is the default.
    box.setDefaultButton(box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole));
    box.exec();
    return box.clickedButton() == yes;
}

Answer QtPrompts::ask(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, window_);
    QPushButton* yes = box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    box.setEscapeButton(box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole));
    box.setDefaultButton(yes);
    box.exec();
    if (box.clickedButton() == yes) {
        return Answer::Yes;
    }
    return box.clickedButton() == no ? Answer::No : Answer::Cancel;
}

void QtPrompts::warning(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warnung"), text, QMessageBox::Ok,
                    window_);
    box.exec();
}

void QtPrompts::error(const QString& text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Fehler"), text, QMessageBox::Ok,
                    window_);
    box.exec();
}

} // namespace platform
