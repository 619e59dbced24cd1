#include "WindowFixture.h"

// The texture area zoomed, panned and wrapped: drops, picks and keys read through the view.
class ViewTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        setPiece(flat(4, 4, editor::black));
        ui->toggle("seamlessToggle")->setDown(false);
        countSnapshotsFromHere();
    }
    void key(int k, Qt::KeyboardModifiers m = {}) { QTest::keyClick(window.get(), Qt::Key(k), m); }
    void dropAt(QPoint at) {
        widgets::PictureView* image = ui->image("textureImage");
        QTest::mousePress(image, Qt::LeftButton, {}, at);
        QTest::mouseRelease(image, Qt::LeftButton, {}, at);
    }
};

TEST_F(ViewTest, InTheWrappedViewADropBeyondTheRightEdgeLandsWrapped) {
    key(Qt::Key_W);
    EXPECT_EQ(ui->image("textureImage")->size(), ui->panel("textureArea")->size());
    QTest::mousePress(ui->image("textureImage"), Qt::LeftButton, {}, QPoint(256 + 10, 20));
    // The floating piece shows in every repeat, over the whole area.
    EXPECT_EQ(ui->image("pieceImage")->geometry(), ui->panel("textureArea")->rect());
    QTest::mouseRelease(ui->image("textureImage"), Qt::LeftButton, {}, QPoint(256 + 10, 20));
    EXPECT_EQ(texture().pixel(10, 20), editor::black);
    EXPECT_EQ(texture().pixel(8, 18), editor::black);
    EXPECT_EQ(texture().pixel(7, 20), editor::white);
    EXPECT_EQ(pushes(), 1);
    key(Qt::Key_W);
    dropAt({256 + 10, 100}); // unwrapped again: off the texture, nothing lands
    EXPECT_EQ(pushes(), 1);
}

TEST_F(ViewTest, ZoomedDropsAndPicksReadThePixelUnderThePointer) {
    editTexture([](editor::Bitmap& t) { t.setPixel(20, 20, 0x0000FF); });
    key(Qt::Key_Plus, Qt::ControlModifier); // 2x, the texture still smaller than the view
    EXPECT_EQ(ui->image("textureImage")->size(), QSize(512, 512));
    EXPECT_EQ(ui->panel("formatPanel")->caption(), "256x256");
    QTest::mousePress(ui->image("textureImage"), Qt::RightButton, {}, QPoint(41, 41));
    EXPECT_EQ(ui->baseColor(), 0x0000FFu);
    QTest::mousePress(ui->image("textureImage"), Qt::LeftButton, {}, QPoint(101, 61));
    EXPECT_EQ(ui->image("pieceImage")->geometry(), QRect(96, 56, 8, 8));
    QTest::mouseRelease(ui->image("textureImage"), Qt::LeftButton, {}, QPoint(101, 61));
    EXPECT_EQ(texture().pixel(50, 30), editor::black);
    key(Qt::Key_0, Qt::ControlModifier);
    key(Qt::Key_Minus, Qt::ControlModifier); // 1/2
    EXPECT_EQ(ui->image("textureImage")->size(), QSize(128, 128));
    dropAt({100, 10});
    EXPECT_EQ(texture().pixel(200, 20), editor::black);
    EXPECT_EQ(pushes(), 2);
}

TEST_F(ViewTest, ALargeTexturePansByKeyWheelAndMiddleDragButNeverPastItsEdge) {
    ui->session().resize(2048, 1536);
    countSnapshotsFromHere();
    widgets::PictureView* image = ui->image("textureImage");
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    EXPECT_EQ(image->geometry(), QRect(0, 0, 2048 - 64, 1536 - 64));
    dropAt({1, 1}); // QTest reads (0, 0) as the control's centre
    EXPECT_EQ(texture().pixel(65, 65), editor::black);
    QTest::mousePress(image, Qt::MiddleButton, {}, QPoint(500, 500));
    QTest::mouseMove(image, QPoint(400, 450));
    QTest::mouseRelease(image, Qt::MiddleButton, {}, QPoint(400, 450));
    EXPECT_EQ(pushes(), 1); // the middle drag panned and placed nothing
    dropAt({1, 1});
    EXPECT_EQ(texture().pixel(165, 115), editor::black);
    for (int k = 0; k < 40; ++k) {
        key(Qt::Key_Right);
        key(Qt::Key_Down);
    }
    dropAt({959, 709});
    EXPECT_EQ(texture().pixel(2047, 1535), editor::black);
    key(Qt::Key_9, Qt::ControlModifier); // fits at 1/4: 512 x 384
    EXPECT_EQ(image->size(), QSize(512, 384));
}

TEST_F(ViewTest, OffsetByHalfIsOneUndoableStep) {
    editTexture([](editor::Bitmap& t) { t.setPixel(0, 0, editor::black); });
    w().recordSnapshot();
    countSnapshotsFromHere();
    const editor::Bitmap before = texture();
    key(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(texture().pixel(128, 128), editor::black);
    EXPECT_EQ(pushes(), 1);
    w().undo();
    EXPECT_EQ(texture(), before);
}
