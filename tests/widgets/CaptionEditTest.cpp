/*
 * Drives a CaptionEdit with single keys and a double click and counts its accepted and cancelled
 * signals. Each KeyCase row says whether handlers hide the edit on those signals, and how often
 * the edit's own QLineEdit signals returnPressed or textEdited fired.
 */
#include "WidgetsFixture.h"

#include "widgets/CaptionEdit.h"

#include <QSignalSpy>

#include <string>

using widgets::CaptionEdit;

namespace {

using CaptionEditTest = WidgetsFixture;

// seenByLineEdit counts returnPressed and textEdited together, so a letter counts once and a
// refused Return once.
struct KeyCase {
    const char* name;
    Qt::Key key;
    bool handlerCloses;
    int accepted;
    int cancelled;
    int seenByLineEdit;
};

class CaptionEditKey : public CaptionEditTest, public testing::WithParamInterface<KeyCase> {};

// Enter accepts and Escape cancels; the line edit itself sees such a key only when the handler
// left the edit open (a refused entry keeps its text for the next try).
TEST_P(CaptionEditKey, ReachesTheEditOnlyWhileItStaysOpen) {
    const KeyCase& c = GetParam();
    auto* edit = add<CaptionEdit>();
    QSignalSpy accepted(edit, &CaptionEdit::accepted);
    QSignalSpy cancelled(edit, &CaptionEdit::cancelled);
    int seen = 0;
    QObject::connect(edit, &QLineEdit::returnPressed, [&seen] { ++seen; });
    QObject::connect(edit, &QLineEdit::textEdited, [&seen] { ++seen; });
    // Hiding the edit in answer to accepted or cancelled keeps the key from reaching QLineEdit.
    // The return_refused row leaves these connections out, so returnPressed fires as well.
    if (c.handlerCloses) {
        QObject::connect(edit, &CaptionEdit::accepted, edit, &QWidget::hide);
        QObject::connect(edit, &CaptionEdit::cancelled, edit, &QWidget::hide);
    }
    QTest::keyClick(edit, c.key);
    EXPECT_EQ(accepted.count(), c.accepted);
    EXPECT_EQ(cancelled.count(), c.cancelled);
    EXPECT_EQ(seen, c.seenByLineEdit);
}

INSTANTIATE_TEST_SUITE_P(CaptionEditTest, CaptionEditKey,
                         testing::Values(KeyCase{"return", Qt::Key_Return, true, 1, 0, 0},
                                         KeyCase{"enter", Qt::Key_Enter, true, 1, 0, 0},
                                         KeyCase{"return_refused", Qt::Key_Return, false, 1, 0, 1},
                                         KeyCase{"escape", Qt::Key_Escape, true, 0, 1, 0},
                                         KeyCase{"letter", Qt::Key_A, true, 0, 0, 1}),
                         [](const testing::TestParamInfo<KeyCase>& info) {
                             return std::string(info.param.name);
                         });

// A double click on an edit that holds text gives exactly one cancelled signal.
TEST_F(CaptionEditTest, DoubleClickCancels) {
    auto* edit = add<CaptionEdit>();
    edit->setText(QStringLiteral("256x256"));
    QSignalSpy cancelled(edit, &CaptionEdit::cancelled);
    doubleClick(edit);
    EXPECT_EQ(cancelled.count(), 1);
}

} // namespace
