#include "WindowFixture.h"

#include <QWheelEvent>

#include <cstdlib>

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
    // Ctrl+wheel and the wheel arrive at the window, at a point of the texture area.
    void wheel(QPoint inArea, int notches, Qt::KeyboardModifiers m) {
        const QPoint at = ui->panel("textureArea")->mapTo(window.get(), inArea);
        QWheelEvent event(at, window->mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton, m,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(window.get(), &event);
    }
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
    editTexture([](editor::Bitmap& t) { t.setPixel(20, 20, editor::rgb(0xFF0000)); });
    key(Qt::Key_Plus, Qt::ControlModifier); // 2x, the texture still smaller than the view
    EXPECT_EQ(ui->image("textureImage")->size(), QSize(512, 512));
    EXPECT_EQ(ui->panel("formatPanel")->caption(), "256x256");
    QTest::mousePress(ui->image("textureImage"), Qt::RightButton, {}, QPoint(41, 41));
    EXPECT_EQ(ui->baseColor(), editor::rgb(0xFF0000));
    QTest::mousePress(ui->image("textureImage"), Qt::LeftButton, {}, QPoint(101, 61));
    // Zoomed, the texture is centred in the view: (960 - 512) / 2, (710 - 512) / 2.
    EXPECT_EQ(ui->image("pieceImage")->geometry(), QRect(224 + 96, 99 + 56, 8, 8));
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
    ui->session().resize({2048, 1536});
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

// Ctrl+wheel steps at one place keep the very texture point under the pointer, from 1/4 to 16
// times and back, wherever the texture is larger than the view; no rounding adds up.
TEST_F(ViewTest, CtrlWheelKeepsTheTexturePointUnderThePointerAtEveryStep) {
    ui->session().resize({4096, 4096});
    for (int k = 0; k < 20; ++k) {
        key(Qt::Key_Right);
        key(Qt::Key_Down);
    }
    // At 1/4 the view still reaches from 1024 of 4096 shown pixels: the point under the pointer
    // must lie where the view can stay on the texture around it.
    const QPoint at(400, 300);
    const editor::Point first = ui->texturePointAt(at);
    ASSERT_EQ(first.x, 1280 + 400);
    const int steps[] = {1, 1, 1, 1, -1, -1, -1, -1, -1, -1, 1, 1, -1, -1, 1, 1, 1, 1};
    int zoom = 0;
    for (const int step : steps) {
        wheel(at, step, Qt::ControlModifier);
        zoom += step;
        const editor::Point p = ui->texturePointAt(at);
        const int block = zoom < 0 ? 1 << -zoom : 1; // below 1:1 a screen pixel shows a block
        EXPECT_LT(std::abs(p.x - first.x), block) << "zoom " << zoom;
        EXPECT_LT(std::abs(p.y - first.y), block) << "zoom " << zoom;
    }
    EXPECT_EQ(ui->status("zoomField"), "400 %");
}

// Keys zoom about the view's centre, or about the texture's while all of it is in view; Ctrl+9
// enlarges a small texture to the largest step that shows all of it, centred.
TEST_F(ViewTest, KeysZoomAboutTheCentreAndCtrl9FitsASmallTextureToo) {
    widgets::PictureView* image = ui->image("textureImage");
    key(Qt::Key_9, Qt::ControlModifier); // 256 x 256 fits at 2x: 512 x 512
    EXPECT_EQ(image->geometry(), QRect(224, 99, 512, 512));
    EXPECT_EQ(ui->status("zoomField"), "200 %");
    key(Qt::Key_Minus, Qt::ControlModifier);
    key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(image->geometry(), QRect(416, 291, 128, 128));
    EXPECT_EQ(ui->status("zoomField"), "50 %");
    ui->session().resize({100, 50});
    key(Qt::Key_9, Qt::ControlModifier); // 8x: 800 x 400
    EXPECT_EQ(image->geometry(), QRect(80, 155, 800, 400));

    ui->session().resize({2000, 2000});
    key(Qt::Key_0, Qt::ControlModifier);
    for (int k = 0; k < 8; ++k) {
        key(Qt::Key_Right);
    }
    const QPoint centre = ui->panel("textureArea")->rect().center();
    const editor::Point before = ui->texturePointAt(centre);
    key(Qt::Key_Plus, Qt::ControlModifier);
    key(Qt::Key_Plus, Qt::ControlModifier);
    const editor::Point after = ui->texturePointAt(centre);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
}

// The wrapped view frames the texture itself on its own outermost pixels; every other copy
// shows the texture's pixels exactly, so the seams between copies can be judged.
TEST_F(ViewTest, TheWrappedViewFramesTheTextureAndLeavesTheCopiesExact) {
    editTexture([](editor::Bitmap& t) {
        for (int y = 0; y < t.height(); ++y) {
            for (int x = 0; x < t.width(); ++x) {
                t.setPixel(x, y, editor::Rgb((x * 7 + y * 13) % 251 * 0x010203u & 0xFFFFFFu));
            }
        }
    });
    key(Qt::Key_W);
    QImage shown = ui->image("textureImage")->grab().toImage();
    const auto exact = [&](int left, int top) {
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                const QRgb c = shown.pixel(left + x, top + y);
                if (editor::rgb(c & 0xFFFFFFu) != texture().pixel(x, y)) {
                    return false;
                }
            }
        }
        return true;
    };
    EXPECT_TRUE(exact(256, 0));
    EXPECT_TRUE(exact(0, 256));
    EXPECT_TRUE(exact(512, 256));
    EXPECT_FALSE(exact(0, 0)); // the frame
    int framed = 0;
    for (int x = 0; x < 256; ++x) {
        const editor::Rgb top = editor::rgb(shown.pixel(x, 0) & 0xFFFFFFu);
        framed += top == editor::black || top == editor::white;
    }
    EXPECT_EQ(framed, 256);
    key(Qt::Key_W);
    shown = ui->image("textureImage")->grab().toImage();
    EXPECT_TRUE(exact(0, 0));

    // Zoomed and centred, the texture itself stays in place when wrapped, framed there.
    key(Qt::Key_Plus, Qt::ControlModifier);
    key(Qt::Key_W);
    EXPECT_EQ(ui->texturePointAt({224, 99}).x, 0);
    EXPECT_EQ(ui->texturePointAt({224, 99}).y, 0);
    shown = ui->image("textureImage")->grab().toImage();
    const editor::Rgb edge = editor::rgb(shown.pixel(224 + 100, 99) & 0xFFFFFFu);
    EXPECT_TRUE(edge == editor::black || edge == editor::white);
}

// The status line: the zoom, the texture point under the pointer, a fill's progress.
TEST_F(ViewTest, TheStatusLineShowsZoomPointerAndFill) {
    EXPECT_EQ(ui->status("zoomField"), "100 %");
    QTest::mouseMove(ui->image("textureImage"), QPoint(10, 20));
    EXPECT_EQ(ui->status("pointField"), "x 10, y 20");
    key(Qt::Key_Minus, Qt::ControlModifier);
    key(Qt::Key_Minus, Qt::ControlModifier);
    key(Qt::Key_Minus, Qt::ControlModifier);
    key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(ui->status("zoomField"), "6,25 %");

    fillSlot(0, flat(16, 16, editor::black));
    click(ui->button("stepButton"));
    click(ui->button("stepButton"));
    // 256 points of 65 536 are black after each step, none overlapping at this seed or not.
    EXPECT_TRUE(ui->status("fillField").startsWith("Stempel: 1 · frei: 99,"))
        << ui->status("fillField").toStdString();
}
