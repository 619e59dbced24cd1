// The paint counter as the window keeps it from start-up: every painted part of a drop counts,
// the tenth records a snapshot wherever it falls, and the drop records its own after it.
#include "WindowFixture.h"

#include <vector>

namespace {

class PaintCounterTest : public WindowTest {
protected:
    void dropAt(QPoint p) {
        QTest::mousePress(ui->image("textureImage"), Qt::LeftButton, {}, p);
        QTest::mouseRelease(ui->image("textureImage"), Qt::LeftButton, {}, p);
    }
    void undo() { click(ui->button("undoButton")); }
    void redo() { click(ui->button("redoButton")); }
    int shownEntry() const { return ui->undoRing()->index(); }

    // The 256 x 256 start texture with the corner blocks a 4 x 4 piece dropped on (255, 255)
    // paints, in painting order: the main part, the wraps to the left and to the top, the
    // corner. (QTest reads a point (0, 0) as the widget's centre, so that corner is no choice.)
    static editor::Bitmap corners(const std::vector<editor::Rgb>& blocks) {
        const editor::Rect places[] = {
            {253, 253, 256, 256}, {0, 253, 1, 256}, {253, 0, 256, 1}, {0, 0, 1, 1}};
        editor::Bitmap b(256, 256);
        for (std::size_t k = 0; k < blocks.size(); ++k) {
            b.setBrushColor(blocks[k]);
            b.fillRect(places[k]);
        }
        return b;
    }
};

// Each corner drop paints four parts: paints 1-4, 5-8, then 9-12, where the tenth, the third
// drop's second part, records a snapshot of a half-painted drop. Darker pieces each time, so
// the start-up blend mode (Dunkel) lets every drop through.
TEST_F(PaintCounterTest, TheTenthPaintRecordsAHalfPaintedThirdDrop) {
    ASSERT_EQ(ui->paintCounter().paints(), 0);
    ASSERT_TRUE(ui->toggle("seamlessToggle")->isChecked());
    const editor::Rgb first = editor::rgb(0x808080);
    const editor::Rgb second = editor::rgb(0x404040);
    const editor::Rgb third = editor::black;
    for (editor::Rgb c : {first, second, third}) {
        ui->session().setPiece(flat(4, 4, c));
        dropAt({255, 255});
    }
    EXPECT_EQ(pushes(), 4);
    EXPECT_EQ(ui->paintCounter().paints(), 2);
    EXPECT_TRUE(texture() == corners({third, third, third, third}));

    const std::vector<editor::Bitmap> walkBack = {
        corners({third, third, second, second}), corners({second, second, second, second}),
        corners({first, first, first, first}), corners({})};
    for (std::size_t k = 0; k < walkBack.size(); ++k) {
        undo();
        EXPECT_TRUE(texture() == walkBack[k]) << "undo " << k + 1;
    }
    undo();
    EXPECT_EQ(shownEntry(), 0) << "the start-up entry is the oldest";
    for (int k = 0; k < 4; ++k) {
        redo();
    }
    EXPECT_TRUE(texture() == corners({third, third, third, third}));
}

// An empty piece paints nothing but counts one paint per drop: ten drops record ten snapshots
// of their own and one for the tenth paint, eleven entries after the start-up one.
TEST_F(PaintCounterTest, TenDropsOfAnEmptyPieceTakeElevenUndosBackToStartUp) {
    ASSERT_TRUE(ui->piece().empty());
    const editor::Bitmap start = texture();
    for (int k = 0; k < 10; ++k) {
        dropAt({100, 100});
    }
    EXPECT_EQ(pushes(), 11);
    EXPECT_EQ(ui->paintCounter().paints(), 0);

    int moved = 0;
    for (int k = 0; k < 12; ++k) {
        const int before = shownEntry();
        undo();
        moved += shownEntry() != before;
    }
    EXPECT_EQ(moved, 11) << "the twelfth undo is refused";
    EXPECT_EQ(shownEntry(), 0);
    EXPECT_TRUE(texture() == start);
}

} // namespace
