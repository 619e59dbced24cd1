#include "WindowFixture.h"

namespace {

void pressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(target, key, modifiers);
}

} // namespace

class UndoWindowTest : public WindowTest {
protected:
    // Three snapshots after start-up: textures cleared to 1, 2 and 3.
    void SetUp() override {
        WindowTest::SetUp();
        for (editor::Color c : {1u, 2u, 3u}) {
            w().applyBaseColor(c);
            click(w().bDel);
        }
    }
    editor::Color shown() { return texture().pixel(0, 0); }
};

TEST_F(UndoWindowTest, ButtonsStepOnePerClickAndTwoPerDoubleClick) {
    click(w().bUdo);
    EXPECT_EQ(shown(), 2u);
    doubleClick(w().bUdo);
    EXPECT_EQ(shown(), editor::clWhite);
    click(w().bUdo);
    EXPECT_EQ(shown(), editor::clWhite); // the walk back ends before the newest entry
    doubleClick(w().bRdo);
    EXPECT_EQ(shown(), 2u);
    doubleClick(w().bRdo);
    EXPECT_EQ(shown(), 3u);
}

TEST_F(UndoWindowTest, KeysUndoAndRedoOnlyWithCtrlAlone) {
    pressKey(&w(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shown(), 2u);
    pressKey(&w(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    pressKey(&w(), Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
    pressKey(&w(), Qt::Key_Z, Qt::NoModifier);
    EXPECT_EQ(shown(), 2u);
    pressKey(&w(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(shown(), 3u);
}

TEST_F(UndoWindowTest, KeysGoToTheFormatEditorWhileItHasTheFocus) {
    click(w().pFmt);
    pressKey(w().eFmt, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shown(), 3u);
}

TEST_F(WindowTest, UndoRestoresSizeAndCaptionButNotThePreview) {
    click(w().pFmt);
    typeInto(w().eFmt, QStringLiteral("300x200"));
    click(w().bTst);
    const editor::Bitmap preview = w().iTst->picture();
    click(w().bUdo);
    EXPECT_EQ(texture().width(), 256);
    EXPECT_EQ(w().iBld->size(), QSize(256, 256));
    EXPECT_EQ(w().pFmt->caption(), "256x256");
    EXPECT_EQ(w().iTst->picture(), preview);
    click(w().bRdo);
    EXPECT_EQ(w().pFmt->caption(), "300x200");
}

TEST_F(WindowTest, AFreshRingRefusesBothSteps) {
    click(w().bUdo);
    click(w().bRdo);
    pressKey(&w(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w().undoRing->index(), 0);
    EXPECT_EQ(w().pFmt->caption(), "256x256");
}

TEST_F(WindowTest, TheTenthPaintPushesInTheMiddleOfAPlacement) {
    click(w().bCop);
    w().piece() = flat(100, 80, 0x0000FF);
    w().PaintCnt = 0;
    w().bSetFormat(&w(), 0, 0, 100, 80);   // paints 1-4
    w().bSetFormat(&w(), 255, 0, 100, 80); // 5-8
    EXPECT_EQ(undoSteps(), 1);
    w().piece() = flat(100, 80, 0x00FF00);
    w().bSetFormat(&w(), 0, 255, 100, 80); // 9-12: the tenth pushes
    EXPECT_EQ(undoSteps(), 2);
    EXPECT_EQ(w().PaintCnt, 2);
    // The snapshot holds paints 9 and 10 (bottom left and right) but not 11 (top left).
    const editor::Bitmap& snapshot = w().undoRing->entry(1);
    EXPECT_EQ(snapshot.pixel(0, 255), 0x00FF00u);
    EXPECT_EQ(snapshot.pixel(255, 255), 0x00FF00u);
    EXPECT_EQ(snapshot.pixel(0, 0), 0x0000FFu);
    EXPECT_EQ(texture().pixel(0, 0), 0x00FF00u);
}
