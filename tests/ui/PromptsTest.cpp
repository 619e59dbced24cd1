#include "errors/UserFacingError.h"
#include "platform/ErrorGuard.h"
#include "platform/QtPrompts.h"
#include "platform/ScriptedPrompts.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <utility>

namespace {

// Answers the next modal message box with a key and keeps what it showed.
struct MessageBoxSeen {
    QString caption;
    QString text;
    QStringList buttons;
    QString defaultButton;

    void answerWith(Qt::Key key) {
        QTimer::singleShot(0, [this, key] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            text = box->text();
            for (QAbstractButton* button : box->buttons()) {
                buttons << button->text();
            }
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            QTest::keyClick(box, key);
        });
    }
};

} // namespace

// Enter on the overwrite question keeps the file: the data lost by a reflex is the user's.
TEST(QtPrompts, TheOverwriteQuestionDefaultsToNein) {
    platform::QtPrompts prompts;
    MessageBoxSeen seen;
    seen.answerWith(Qt::Key_Return);
    EXPECT_FALSE(prompts.confirm(QStringLiteral("Bestätigen"), QStringLiteral("/a.bmp")));
    EXPECT_EQ(seen.caption, "Bestätigen");
    EXPECT_EQ(seen.text, "/a.bmp");
    EXPECT_EQ(seen.defaultButton, "&Nein");
    seen.buttons.sort();
    EXPECT_EQ(seen.buttons, QStringList({"&Ja", "&Nein"}));

    seen.answerWith(Qt::Key_J); // the accelerator still answers Ja
    EXPECT_TRUE(prompts.confirm(QStringLiteral("Bestätigen"), QStringLiteral("/a.bmp")));
}

namespace {

// Types a name into the next modal file dialog and accepts it; keeps the filter labels shown.
struct FileDialogSeen {
    QStringList labels;
    QStringList patterns; // the ones Qt applies to the listing
    int chooseType = -1;  // the entry the user picks in the type list; -1 leaves the first

    void typeAndAccept(const QString& name) {
        QTimer::singleShot(0, [this, name] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            for (int i = 0; i < types->count(); ++i) {
                labels << types->itemText(i);
            }
            if (chooseType >= 0) {
                // What the list sends when the user picks an entry.
                types->setCurrentIndex(chooseType);
                emit types->activated(chooseType);
                emit types->textActivated(types->itemText(chooseType));
            }
            if (auto* model = dialog->findChild<QFileSystemModel*>()) {
                patterns = model->nameFilters();
            }
            auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nameEdit, nullptr);
            nameEdit->setText(name);
            QTest::keyClick(nameEdit, Qt::Key_Return);
        });
    }
};

} // namespace

// The label reads as the program names it, and a typed name of no existing file reaches the
// loader, which tells why it cannot be read.
TEST(QtPrompts, TheOpenDialogShowsItsLabelAndLetsAnyTypedNameThrough) {
    QTemporaryDir dir;
    QFile png(dir.filePath(QStringLiteral("stein.png")));
    ASSERT_TRUE(png.open(QIODevice::WriteOnly));
    png.close();
    platform::QtPrompts prompts;
    FileDialogSeen seen;
    seen.typeAndAccept(QStringLiteral("fehlt.gif"));
    const std::optional<QString> chosen = prompts.openFile(
        {QStringLiteral("Bilddatei (*.bmp;*.jpg;*.png)|*.bmp;*.jpg;*.png"), dir.path()});
    EXPECT_EQ(seen.labels, QStringList{"Bilddatei (*.bmp;*.jpg;*.png)"});
    EXPECT_EQ(seen.patterns, QStringList({"*.bmp", "*.jpg", "*.png"}));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, dir.filePath(QStringLiteral("fehlt.gif")));
}

// A name typed without an extension takes the chosen type's; the first entry, shown at the
// start, keeps the dialog's own default.
TEST(QtPrompts, TheSaveDialogsChosenTypeGivesTheExtension) {
    QTemporaryDir dir;
    const QString filter = QStringLiteral(
        "Bitmap-Datei (*.bmp)|*.bmp|JPEG-Datei (*.jpg)|*.jpg|PNG-Datei (*.png)|*.png");
    platform::QtPrompts prompts;
    for (const auto& [type, expected] :
         {std::pair{-1, "bild.jpg"}, std::pair{2, "bild.png"}, std::pair{0, "bild.bmp"}}) {
        FileDialogSeen seen;
        seen.chooseType = type;
        seen.typeAndAccept(QStringLiteral("bild"));
        const std::optional<QString> chosen =
            prompts.saveFile({filter, QStringLiteral("jpg"), QString(), dir.path()});
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(*chosen, dir.filePath(QString::fromUtf8(expected)));
    }
}

TEST(QtPrompts, NameFiltersKeepTheLabelAndListThePatternsForQt) {
    EXPECT_EQ(platform::qtNameFilters(
                  QStringLiteral("Bitmap-Datei (*.bmp)|*.bmp|JPEG-Datei (*.jpg)|*.jpg")),
              "Bitmap-Datei (*.bmp) (*.bmp);;JPEG-Datei (*.jpg) (*.jpg)");
}

// Whatever a handler throws ends it with a German text; the core's English never shows.
TEST(ErrorGuard, ShowsOnlyGermanTexts) {
    struct Case {
        std::function<void()> fail;
        const char* shown;
    };
    const Case cases[] = {
        {[] { throw errors::UserFacingError(QStringLiteral("Bitmap ist ungültig")); },
         "Bitmap ist ungültig"},
        {[] { throw std::bad_alloc(); }, "Nicht genügend Arbeitsspeicher."},
        {[] { throw std::length_error("Bitmap: too many pixels"); },
         "Nicht genügend Arbeitsspeicher."},
        {[] { throw std::invalid_argument("Bitmap: negative size"); },
         "Der Schritt wurde wegen eines internen Fehlers abgebrochen."},
        {[] { throw 42; }, "Der Schritt wurde wegen eines internen Fehlers abgebrochen."}};
    for (const Case& c : cases) {
        platform::ScriptedPrompts prompts;
        platform::guarded(prompts, c.fail);
        EXPECT_EQ(prompts.errors, QStringList{QString::fromUtf8(c.shown)});
    }
}
