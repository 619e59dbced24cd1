#include "platform/QtPrompts.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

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
