/*
 * Checks how a SlotButton stores and paints its picture and caption. setPicture keeps a cut copy
 * whose size and drawing place the PictureCutTest rows give. Other tests cover a button too small
 * to show a picture, clearing the picture, where frontTextOrigin puts the caption, and painting it
 * over the picture.
 */
#include "WidgetsFixture.h"

#include "platform/QtColor.h"
#include "widgets/SlotButton.h"

#include <QImage>

using widgets::SlotButton;

namespace {

// Every pixel differs from its neighbours and from the grey face and bevels.
editor::Bitmap pattern(int width, int height) {
    // Red is odd and green even, so they are never equal. Each channel stays below 256 for sizes
    // up to 127, which covers every size used here.
    editor::Bitmap b(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            b.setPixel(x, y, editor::rgb(x * 2 + 1, y * 2, 0x40));
    return b;
}

// stored is the size kept after the cut, and at is the top-left pixel where that kept picture is
// painted.
struct CutCase {
    QSize button;
    QSize picture;
    QSize stored;
    QPoint at;
};

class PictureCutTest : public WidgetsFixture, public ::testing::WithParamInterface<CutCase> {};

using SlotButtonTest = WidgetsFixture;

TEST_P(PictureCutTest, CutsTheStoredPictureAndCentresIt) {
    const CutCase c = GetParam();
    auto* b = add<SlotButton>();
    b->resize(c.button);
    const editor::Bitmap original = pattern(c.picture.width(), c.picture.height());
    b->setPicture(&original);

    const QImage shot = b->grab().toImage();
    ASSERT_EQ(QSize(b->picture().width(), b->picture().height()), c.stored);
    for (int y = 0; y < c.stored.height(); ++y)
        for (int x = 0; x < c.stored.width(); ++x)
            ASSERT_EQ(shot.pixelColor(c.at + QPoint(x, y)),
                      platform::toQColor(original.pixel(x, y)))
                << "picture pixel " << x << "," << y;
    const QColor faceColour = b->color();
    EXPECT_EQ(shot.pixelColor(c.at + QPoint(-1, 0)), faceColour);
    EXPECT_EQ(shot.pixelColor(c.at + QPoint(0, -1)), faceColour);
    EXPECT_EQ(shot.pixelColor(c.at + QPoint(c.stored.width(), 0)), faceColour);
    EXPECT_EQ(shot.pixelColor(c.at + QPoint(0, c.stored.height())), faceColour);

    // What was cut stays lost when the button grows.
    b->resize(200, 200);
    b->grab();
    EXPECT_EQ(QSize(b->picture().width(), b->picture().height()), c.stored);
}

// The kept size is at most the button less 10 each way, and it is centred. For example, 100 x 30
// on 58 x 58 keeps 48 x 30 at ((58 - 48) / 2, (58 - 30) / 2) = (5, 14), and 11 x 11 sits at 47 / 2
// = 23.
INSTANTIATE_TEST_SUITE_P(Pictures, PictureCutTest,
                         ::testing::Values(CutCase{{58, 58}, {100, 30}, {48, 30}, {5, 14}},
                                           CutCase{{58, 58}, {11, 11}, {11, 11}, {23, 23}},
                                           CutCase{{58, 58}, {30, 100}, {30, 48}, {14, 5}},
                                           CutCase{{60, 22}, {48, 48}, {48, 12}, {6, 5}}));

// At 9 pixels wide no picture is drawn, yet the stored copy stays equal to the original.
TEST_F(SlotButtonTest, TinySlotButtonKeepsItsPictureAndShowsNone) {
    auto* b = add<SlotButton>();
    b->resize(9, 40);
    const editor::Bitmap original = pattern(20, 20);
    b->setPicture(&original);
    const QImage shot = b->grab().toImage();
    EXPECT_EQ(b->picture(), original);
    EXPECT_NE(shot.pixelColor(4, 20), platform::toQColor(original.pixel(0, 0)));
}

TEST_F(SlotButtonTest, AssigningNoPictureEmptiesIt) {
    auto* b = add<SlotButton>();
    const editor::Bitmap original = pattern(20, 20);
    b->setPicture(&original);
    b->setPicture(nullptr);
    EXPECT_TRUE(b->picture().empty());
    EXPECT_EQ(b->grab().toImage().pixelColor(30, 11), b->color());
}

// For a centred caption, (58 - 61) / 2 = -1.5 becomes -2 and (58 - 21) / 2 = 18.5 becomes 18. Left
// starts at 2, right at 58 - 20 - 2 = 36 (-5 for 61). The y is (58 - 15) / 2 = 21.5 cut to 21.
TEST(FrontTextOrigin, RoundsDownAndHonoursAlignment) {
    struct Case {
        Qt::Alignment alignment;
        int buttonWidth;
        int textWidth;
        int x;
    };
    for (const Case c : {Case{Qt::AlignHCenter, 58, 61, -2}, Case{Qt::AlignHCenter, 58, 60, -1},
                         Case{Qt::AlignHCenter, 58, 20, 19}, Case{Qt::AlignHCenter, 58, 21, 18},
                         Case{Qt::AlignLeft, 58, 61, 2}, Case{Qt::AlignRight, 58, 20, 36},
                         Case{Qt::AlignRight, 58, 61, -5}}) {
        const QPoint at = SlotButton::frontTextOrigin(c.alignment, QSize(c.buttonWidth, 58),
                                                      QSize(c.textWidth, 15));
        EXPECT_EQ(at, QPoint(c.x, 21)) << c.buttonWidth << " " << c.textWidth;
    }
    // The vertical place truncates towards zero.
    EXPECT_EQ(SlotButton::frontTextOrigin(Qt::AlignHCenter, {58, 10}, {20, 15}).y(), -2);
}

TEST_F(SlotButtonTest, FrontTextPaintsTheCaptionOverThePicture) {
    auto* b = add<SlotButton>();
    b->resize(58, 58);
    b->setCaption("WWWW");
    b->setFontColor(Qt::red);
    editor::Bitmap picture(48, 48, editor::rgb(0x00FF00));
    b->setPicture(&picture);

    const auto redInPicture = [b] {
        const QImage shot = b->grab().toImage();
        for (int y = 5; y < 53; ++y)
            for (int x = 5; x < 53; ++x)
                if (shot.pixelColor(x, y).red() > 128)
                    return true;
        return false;
    };
    EXPECT_FALSE(redInPicture());
    b->setFrontText(true);
    EXPECT_TRUE(redInPicture());
}

} // namespace
