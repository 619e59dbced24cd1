#include "WidgetsFixture.h"

#include "widgets/CaptionEdit.h"

#include <QSignalSpy>

using widgets::CaptionEdit;

namespace {

using CaptionEditTest = WidgetsFixture;

// Enter accepts and Escape cancels; the line edit itself sees such a key only when the handler
// left the edit open (a refused entry keeps its text for the next try).
TEST_F(CaptionEditTest, EnterAndEscapeReachTheEditOnlyWhileItStaysOpen) {
    struct Case {
        Qt::Key key;
        bool handlerCloses;
        int accepted;
        int cancelled;
        int seenByLineEdit;
    };
    for (const Case c : {Case{Qt::Key_Return, true, 1, 0, 0}, Case{Qt::Key_Enter, true, 1, 0, 0},
                         Case{Qt::Key_Return, false, 1, 0, 1}, Case{Qt::Key_Escape, true, 0, 1, 0},
                         Case{Qt::Key_A, true, 0, 0, 1}}) {
        SCOPED_TRACE(c.key);
        auto* edit = add<CaptionEdit>();
        QSignalSpy accepted(edit, &CaptionEdit::accepted);
        QSignalSpy cancelled(edit, &CaptionEdit::cancelled);
        int seen = 0;
        QObject::connect(edit, &QLineEdit::returnPressed, [&seen] { ++seen; });
        QObject::connect(edit, &QLineEdit::textEdited, [&seen] { ++seen; });
        if (c.handlerCloses) {
            QObject::connect(edit, &CaptionEdit::accepted, edit, &QWidget::hide);
            QObject::connect(edit, &CaptionEdit::cancelled, edit, &QWidget::hide);
        }
        QTest::keyClick(edit, c.key);
        EXPECT_EQ(accepted.count(), c.accepted);
        EXPECT_EQ(cancelled.count(), c.cancelled);
        EXPECT_EQ(seen, c.seenByLineEdit);
    }
}

TEST_F(CaptionEditTest, DoubleClickCancels) {
    auto* edit = add<CaptionEdit>();
    edit->setText(QStringLiteral("256x256"));
    QSignalSpy cancelled(edit, &CaptionEdit::cancelled);
    doubleClick(edit);
    EXPECT_EQ(cancelled.count(), 1);
}

} // namespace
