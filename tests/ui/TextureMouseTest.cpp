/*
 * Drives the texture image with synthetic presses, moves and releases, then checks which pixels
 * land and how many snapshots are pushed. MouseTest's setup gives a 4 by 4 black piece and starts
 * the snapshot count, so pushes() counts only what each test does. Left and middle drags show the
 * floating piece image centred on the pointer and place the piece on release. A right press picks
 * the base colour under the pointer instead. The cases cover the texture's edges, seamless
 * wrapping, blend modes, double clicks, overlays that block presses and an empty piece.
 */
#include "WindowFixture.h"

#include <QMouseEvent>
#include <QTextEdit>

class MouseTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        setPiece(flat(4, 4, editor::black));
        // Counting starts after setPiece, so choosing the piece is not counted as a push.
        countSnapshotsFromHere();
    }
    void pressAt(Qt::MouseButton b, QPoint p) {
        QTest::mousePress(ui->image("textureImage"), b, {}, p);
    }
    void releaseAt(Qt::MouseButton b, QPoint p) {
        QTest::mouseRelease(ui->image("textureImage"), b, {}, p);
    }
    void moveTo(QPoint p) { QTest::mouseMove(ui->image("textureImage"), p); }
};

TEST_F(MouseTest, ADropInsideTheTexturePlacesAndPushesOnce) {
    struct Case {
        QPoint drop;
        bool placed;
    };
    // The texture is 256 wide and high, so 255 is the last pixel inside; 256 and -1 lie just
    // outside on each axis.
    const Case cases[] = {{{255, 100}, true}, {{256, 100}, false}, {{-1, 100}, false},
                          {{100, 255}, true}, {{100, 256}, false}, {{100, -1}, false}};
    for (const Case& c : cases) {
        const editor::Bitmap before = texture();
        const int pushesBefore = pushes();
        pressAt(Qt::LeftButton, {50, 50});
        EXPECT_TRUE(ui->image("pieceImage")->isVisible());
        // The 4 by 4 piece is centred on the pointer: 50 - 2 = 48.
        EXPECT_EQ(ui->image("pieceImage")->geometry(), QRect(48, 48, 4, 4));
        moveTo(c.drop);
        EXPECT_EQ(ui->image("pieceImage")->pos(), c.drop - QPoint(2, 2));
        releaseAt(Qt::LeftButton, c.drop);
        EXPECT_FALSE(ui->image("pieceImage")->isVisible());
        EXPECT_EQ(texture() != before, c.placed) << c.drop.x() << "," << c.drop.y();
        // A drop outside the texture changes no pixel and pushes nothing.
        EXPECT_EQ(pushes() - pushesBefore, c.placed ? 1 : 0);
    }
}

// Seamless mode is on from start-up, so the piece centred at 255 covers 253 to 256, and 256 wraps
// to 0 on each axis; the white pixels at 1 and 252 show the piece spans exactly four pixels.
TEST_F(MouseTest, ADropAtACornerWrapsAllFourParts) {
    pressAt(Qt::LeftButton, {255, 255});
    releaseAt(Qt::LeftButton, {255, 255});
    for (const QPoint p : {QPoint(253, 253), QPoint(0, 253), QPoint(253, 0), QPoint(0, 0)}) {
        EXPECT_EQ(texture().pixel(p.x(), p.y()), editor::black);
    }
    EXPECT_EQ(texture().pixel(1, 1), editor::white);
    EXPECT_EQ(texture().pixel(252, 252), editor::white);
}

// Each click of the double click places the piece, giving two pushes.
TEST_F(MouseTest, ADoubleClickPlacesTwice) {
    doubleClick(ui->image("textureImage"), QPoint(100, 100));
    EXPECT_EQ(pushes(), 2);
}

// A right press mid-drag only picks, leaving darkerMode checked; its release drops the piece at
// (30,30), covering 28 to 31, and the later left release does not drop again.
TEST_F(MouseTest, ARightPressDuringADragPicksAndItsReleaseDrops) {
    editTexture([&](editor::Bitmap& t) { t.setPixel(30, 30, editor::rgb(0x808080)); });
    pressAt(Qt::LeftButton, {10, 10});
    moveTo({30, 30});
    pressAt(Qt::RightButton, {30, 30});
    EXPECT_EQ(ui->baseColor(), editor::rgb(0x808080));
    EXPECT_TRUE(ui->toggle("darkerMode")->isChecked());
    releaseAt(Qt::RightButton, {30, 30});
    EXPECT_EQ(pushes(), 1);
    EXPECT_EQ(texture().pixel(31, 31), editor::black);
    releaseAt(Qt::LeftButton, {30, 30});
    EXPECT_EQ(pushes(), 1);
}

TEST_F(MouseTest, AMiddleButtonDragDropsToo) {
    pressAt(Qt::MiddleButton, {10, 10});
    moveTo({40, 40});
    releaseAt(Qt::MiddleButton, {40, 40});
    EXPECT_EQ(texture().pixel(40, 40), editor::black);
    EXPECT_EQ(pushes(), 1);
}

// In these cases the font switches from black to white between greys 0x808080 and 0x7F7F7F; pure
// green and yellow get black, pure red and blue get white.
TEST_F(MouseTest, ARightClickPicksTheBaseColourWithAReadableFont) {
    const std::pair<editor::Rgb, QColor> cases[] = {
        {editor::rgb(0xFFFFFF), Qt::black}, {editor::rgb(0x000000), Qt::white},
        {editor::rgb(0x808080), Qt::black}, {editor::rgb(0x7F7F7F), Qt::white},
        {editor::rgb(0xFF0000), Qt::white}, {editor::rgb(0x00FF00), Qt::black},
        {editor::rgb(0x0000FF), Qt::white}, {editor::rgb(0xFFFF00), Qt::black}};
    for (const auto& [colour, font] : cases) {
        editTexture([&](editor::Bitmap& t) { t.setPixel(5, 5, colour); });
        pressAt(Qt::RightButton, {5, 5});
        releaseAt(Qt::RightButton, {5, 5});
        EXPECT_EQ(ui->baseColor(), colour);
        EXPECT_EQ(ui->button("baseColorButton")->fontColor(), font);
    }
    // Picking alone never pushes a snapshot.
    EXPECT_EQ(pushes(), 0);
    // With lighterMode chosen, picking white leaves that mode checked.
    click(ui->toggle("lighterMode"));
    editTexture([&](editor::Bitmap& t) { t.setPixel(5, 5, editor::white); });
    pressAt(Qt::RightButton, {5, 5});
    EXPECT_TRUE(ui->toggle("lighterMode")->isChecked()); // no coupling on a pick
}

TEST_F(MouseTest, ThePreviewAndTheHelpViewerKeepPressesFromTheTexture) {
    // Presses go to the window and reach whatever control lies under the pointer.
    const QPoint overTexture = ui->panel("textureArea")->mapTo(&w(), QPoint(5, 5));
    editTexture([&](editor::Bitmap& t) { t.setPixel(5, 5, editor::rgb(0xFF0000)); });
    click(ui->toggle("parquetButton"));
    // With the parquet preview shown, neither click reaches the texture.
    QTest::mouseClick(w().windowHandle(), Qt::RightButton, {}, overTexture);
    QTest::mouseClick(w().windowHandle(), Qt::LeftButton, {}, overTexture);
    click(ui->toggle("parquetButton"));
    click(ui->toggle("helpButton"));
    ui->helpViewer()->show();
    QTest::mouseClick(w().windowHandle(), Qt::RightButton, {}, overTexture);
    QTest::mouseClick(w().windowHandle(), Qt::LeftButton, {}, overTexture);
    // Neither the preview nor the help viewer let a pick or a drop through.
    EXPECT_EQ(ui->baseColor(), editor::white);
    EXPECT_EQ(pushes(), 0);

    ui->helpViewer()->hide();
    QTest::mouseClick(w().windowHandle(), Qt::RightButton, {}, overTexture);
    EXPECT_EQ(ui->baseColor(), editor::rgb(0xFF0000)); // the route itself reaches the texture
}

// The mode buttons reach the placement: a black and a white pixel dropped on grey.
TEST_F(MouseTest, EachBlendModeLandsItsPixelsThroughADrop) {
    struct Case {
        const char* mode;
        editor::Rgb left;
        editor::Rgb right;
    };
    const editor::Rgb grey = editor::rgb(0x808080);
    // On grey, copy keeps both piece pixels, darker keeps only the black and lighter keeps only
    // the white.
    const Case cases[] = {{"copyMode", editor::black, editor::white},
                          {"darkerMode", editor::black, grey},
                          {"lighterMode", grey, editor::white}};
    for (const Case& c : cases) {
        editTexture([&](editor::Bitmap& t) { t = flat(256, 256, grey); });
        // The 2 by 1 piece is centred one pixel left of the pointer, so dropped at 100 it covers x
        // 99 and 100.
        editor::Bitmap piece = flat(2, 1, editor::black);
        piece.setPixel(1, 0, editor::white);
        setPiece(piece);
        click(ui->toggle(c.mode));
        pressAt(Qt::LeftButton, {100, 100});
        releaseAt(Qt::LeftButton, {100, 100});
        EXPECT_EQ(texture().pixel(99, 100), c.left) << c.mode;
        EXPECT_EQ(texture().pixel(100, 100), c.right) << c.mode;
    }
}

TEST_F(MouseTest, WithoutSeamlessModeADropAtACornerDoesNotWrap) {
    // A click turns seamless mode off, so only the part inside the texture lands at (253,253) and
    // nothing wraps to the other corners.
    click(ui->toggle("seamlessToggle"));
    ASSERT_FALSE(ui->toggle("seamlessToggle")->isChecked());
    pressAt(Qt::LeftButton, {255, 255});
    releaseAt(Qt::LeftButton, {255, 255});
    EXPECT_EQ(texture().pixel(253, 253), editor::black);
    for (const QPoint p : {QPoint(0, 253), QPoint(253, 0), QPoint(0, 0)}) {
        EXPECT_EQ(texture().pixel(p.x(), p.y()), editor::white) << p.x() << "," << p.y();
    }
}

// An empty piece still pushes one snapshot, changes no pixel and raises no error prompt.
TEST_F(MouseTest, ADropWithAnEmptyPieceRecordsOnceAndChangesNoPixel) {
    setPiece(editor::Bitmap());
    const editor::Bitmap before = texture();
    pressAt(Qt::LeftButton, {100, 100});
    releaseAt(Qt::LeftButton, {100, 100});
    EXPECT_EQ(texture(), before);
    EXPECT_EQ(pushes(), 1);
    EXPECT_TRUE(prompts.errors.isEmpty());
}
