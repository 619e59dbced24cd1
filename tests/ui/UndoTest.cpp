/*
 * Steps through the undo ring by buttons, keys and the format editor, then checks what an undo
 * restores and when painting pushes a snapshot. UndoWindowTest fills the ring with three textures,
 * each cleared to its own colour. Its shown() reads the top-left pixel to tell which snapshot is
 * current. The last test traces a paint counter that pushes a snapshot in the middle of a
 * placement.
 */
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
        for (editor::Rgb c :
             {editor::rgb(0x010000), editor::rgb(0x020000), editor::rgb(0x030000)}) {
            // Each clear fills the texture with the base colour just set and pushes one snapshot,
            // so the ring ends as white, 1, 2, 3.
            ui->applyBaseColor(c);
            click(ui->button("clearButton"));
        }
    }
    editor::Rgb shown() { return texture().pixel(0, 0); }
};

// One undo per click goes from 3 to 2; the double click steps twice, past 1, to the white start.
TEST_F(UndoWindowTest, ButtonsStepOnePerClickAndTwoPerDoubleClick) {
    click(ui->button("undoButton"));
    EXPECT_EQ(shown(), editor::rgb(0x020000));
    doubleClick(ui->button("undoButton"));
    EXPECT_EQ(shown(), editor::white);
    click(ui->button("undoButton"));
    EXPECT_EQ(shown(), editor::white); // the walk back ends before the newest entry
    doubleClick(ui->button("redoButton"));
    EXPECT_EQ(shown(), editor::rgb(0x020000));
    doubleClick(ui->button("redoButton"));
    EXPECT_EQ(shown(), editor::rgb(0x030000));
}

// Ctrl+Shift+Z, Ctrl+Alt+Z and plain Z all leave the texture at 2; only Ctrl+Y redoes to 3.
TEST_F(UndoWindowTest, KeysUndoAndRedoOnlyWithCtrlAlone) {
    pressKey(&w(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shown(), editor::rgb(0x020000));
    pressKey(&w(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    pressKey(&w(), Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
    pressKey(&w(), Qt::Key_Z, Qt::NoModifier);
    EXPECT_EQ(shown(), editor::rgb(0x020000));
    pressKey(&w(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(shown(), editor::rgb(0x030000));
}

// While the format editor has the focus it takes Ctrl+Z itself, and the texture stays at 3.
TEST_F(UndoWindowTest, KeysGoToTheFormatEditorWhileItHasTheFocus) {
    click(ui->panel("formatPanel"));
    pressKey(ui->editor("formatEditor"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shown(), editor::rgb(0x030000));
}

// Typing 300x200 resizes the texture; undo brings back its 256 size, the image size and the
// caption, but leaves the parquet preview's picture as it was.
TEST_F(WindowTest, UndoRestoresSizeAndCaptionButNotThePreview) {
    click(ui->panel("formatPanel"));
    typeInto(ui->editor("formatEditor"), QStringLiteral("300x200"));
    click(ui->toggle("parquetButton"));
    const editor::Bitmap preview = ui->image("parquetImage")->picture();
    click(ui->button("undoButton"));
    EXPECT_EQ(texture().width(), 256);
    EXPECT_EQ(ui->image("textureImage")->size(), QSize(256, 256));
    EXPECT_EQ(ui->panel("formatPanel")->caption(), "256x256");
    EXPECT_EQ(ui->image("parquetImage")->picture(), preview);
    click(ui->button("redoButton"));
    EXPECT_EQ(ui->panel("formatPanel")->caption(), "300x200");
}

// With only the start-up entry, undo, redo and Ctrl+Z all leave index 0 and the caption unchanged.
TEST_F(WindowTest, AFreshRingRefusesBothSteps) {
    click(ui->button("undoButton"));
    click(ui->button("redoButton"));
    pressKey(&w(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ui->undoRing()->index(), 0);
    EXPECT_EQ(ui->panel("formatPanel")->caption(), "256x256");
}

TEST_F(WindowTest, TheTenthPaintPushesInTheMiddleOfAPlacement) {
    click(ui->toggle("copyMode"));
    setPiece(flat(100, 80, editor::rgb(0xFF0000)));
    ASSERT_EQ(ui->paintCounter().paints(), 0); // counting from start-up
    // A 100 by 80 piece centred at a corner crosses both edges, so each placement paints four
    // wrapped parts.
    w().placePiece(0, 0);                      // paints 1-4
    w().placePiece(255, 0);                    // 5-8
    EXPECT_EQ(undoSteps(), 1);
    setPiece(flat(100, 80, editor::rgb(0x00FF00)));
    w().placePiece(0, 255); // 9-12: the tenth pushes
    EXPECT_EQ(undoSteps(), 2);
    // After the push at paint 10, the counter restarts: paints 11 and 12 leave it at 2.
    EXPECT_EQ(ui->paintCounter().paints(), 2);
    // The snapshot holds paints 9 and 10 (bottom left and right) but not 11 (top left).
    const editor::Bitmap& snapshot = ui->undoRing()->entry(1);
    EXPECT_EQ(snapshot.pixel(0, 255), editor::rgb(0x00FF00));
    EXPECT_EQ(snapshot.pixel(255, 255), editor::rgb(0x00FF00));
    EXPECT_EQ(snapshot.pixel(0, 0), editor::rgb(0xFF0000));
    // The live texture holds paint 11 at (0,0), which the snapshot lacks.
    EXPECT_EQ(texture().pixel(0, 0), editor::rgb(0x00FF00));
}
