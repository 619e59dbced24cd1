#include "WindowFixture.h"

#include <QTimer>

namespace {

constexpr std::uint64_t kSeed = 7;

// The draws of `passes` passes over one slot with no orientation, as the fill makes them.
editor::RandomSource drawsOf(int passes, int tw, int th) {
    editor::RandomSource source(kSeed);
    for (int i = 0; i < passes; ++i) {
        source.below(1);
        source.below(tw);
        source.below(th);
    }
    return source;
}

} // namespace

class FillTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        top0 = w().undoRing->top();
        // A fill that a broken test would leave running ends here.
        QTimer::singleShot(20000, window.get(), [this] { w().bSet->setDown(false); });
    }
    // Without undos every push moves the newest index by one.
    int pushes() const { return (window->undoRing->top() - top0 + 100) % 100; }
    void resizeTo(const char* size) {
        click(w().pFmt);
        typeInto(w().eFmt, QString::fromUtf8(size));
        window->random.seed(kSeed);
        top0 = w().undoRing->top();
    }
    int pixelsOf(editor::Color c) {
        int n = 0;
        for (int y = 0; y < texture().height(); ++y) {
            for (int x = 0; x < texture().width(); ++x) {
                n += texture().pixel(x, y) == c;
            }
        }
        return n;
    }
    // Runs `action` inside the fill's next dispatch of events.
    void duringFill(std::function<void()> action) {
        QTimer::singleShot(0, window.get(), std::move(action));
    }
    int top0 = 0;
};

TEST_F(FillTest, FreeAreaFillEndsAtTheFirstMissPastTheLimit) {
    struct Case {
        const char* size;
        int w, h;
        int passes; // all misses: the limit plus one
    };
    for (const Case& c :
         {Case{"256x256", 256, 256, 656}, Case{"10x10", 10, 10, 2}, Case{"5x5", 5, 5, 1}}) {
        SCOPED_TRACE(c.size);
        resizeTo(c.size);
        w().applyBaseColor(0x123456); // nothing is free
        fillSlot(0, flat(1, 1, editor::clBlack));
        click(w().bFre);
        EXPECT_FALSE(w().bSet->Down());
        EXPECT_FALSE(w().bFre->Down());
        EXPECT_EQ(pixelsOf(editor::clBlack), 0);
        EXPECT_EQ(w().random.below(1 << 30), drawsOf(c.passes, c.w, c.h).below(1 << 30));
        EXPECT_EQ(pushes(), 0); // no paint, so nothing to record
        w().applyBaseColor(editor::clWhite);
    }
}

TEST_F(FillTest, StepLimitsCountPlacementsOnly) {
    fillSlot(0, flat(1, 1, editor::clBlack));
    click(w().bStp);
    EXPECT_EQ(pixelsOf(editor::clBlack), 1);
    EXPECT_EQ(pushes(), 1);
    EXPECT_FALSE(w().bSet->Down());

    resizeTo("10x10");
    click(w().pStp);
    typeInto(w().eStp, QStringLiteral("3"));
    // Three free pixels among black ones: misses in between do not count as steps.
    w().applyBaseColor(editor::clBlack);
    click(w().bDel);
    w().applyBaseColor(editor::clWhite);
    for (int x : {2, 5, 7}) {
        texture().setPixel(x, 4, editor::clWhite);
    }
    fillSlot(0, flat(1, 1, 0x0000FF));
    window->random.seed(kSeed);
    top0 = w().undoRing->top();
    // The limit would end a miss run early on 100 pixels; Restflächen walks to each one.
    click(w().bRst);
    EXPECT_EQ(pixelsOf(0x0000FF), 3);
    EXPECT_FALSE(w().bSet->Down());
}

TEST_F(FillTest, RemainingAreaFillWalksEveryFreePointOnce) {
    resizeTo("16x16");
    texture().setPixel(0, 0, 0x0000FF);
    fillSlot(0, flat(1, 1, editor::clBlack));
    click(w().bRst);
    EXPECT_EQ(pixelsOf(editor::clBlack), 255);
    EXPECT_EQ(texture().pixel(0, 0), 0x0000FFu);
    // 255 paints: a snapshot after every tenth, and one at the end.
    EXPECT_EQ(pushes(), 26);
    EXPECT_FALSE(w().bRst->Down());
}

TEST_F(FillTest, APlacementThatLeavesTheCursorFreePlacesThereAgain) {
    resizeTo("16x16");
    editor::Bitmap piece = flat(3, 1, editor::clBlack);
    piece.setPixel(1, 0, editor::clWhite); // the centre lets the base colour through
    fillSlot(0, piece);
    click(w().pStp);
    typeInto(w().eStp, QStringLiteral("5"));
    click(w().bRst);
    EXPECT_EQ(texture().pixel(0, 0), editor::clWhite);
    EXPECT_EQ(texture().pixel(1, 0), editor::clBlack);
    EXPECT_EQ(texture().pixel(15, 0), editor::clBlack); // wrapped
    EXPECT_EQ(pixelsOf(editor::clBlack), 2);
    EXPECT_FALSE(w().bSet->Down());
}

TEST_F(FillTest, OrientationModesDrawTheirCodes) {
    editor::Bitmap slot = flat(100, 40, editor::clWhite);
    slot.setPixel(0, 0, editor::clBlack); // marks the corner the piece's turns move
    fillSlot(0, slot);
    click(w().bMir);
    std::set<std::pair<int, int>> corners;
    for (int i = 0; i < 40; ++i) {
        click(w().bStp);
        const editor::Bitmap& p = w().piece();
        ASSERT_EQ(QSize(p.width(), p.height()), QSize(100, 40));
        corners.insert({p.pixel(0, 0) == editor::clBlack, p.pixel(99, 0) == editor::clBlack});
    }
    EXPECT_EQ(corners, (std::set<std::pair<int, int>>{{1, 0}, {0, 1}}));

    click(w().bRot);
    std::set<std::pair<int, int>> sizes;
    for (int i = 0; i < 40; ++i) {
        click(w().bStp);
        sizes.insert({w().piece().width(), w().piece().height()});
    }
    EXPECT_EQ(sizes, (std::set<std::pair<int, int>>{{100, 40}, {40, 100}}));
}

TEST_F(FillTest, SelectedEmptySlotsMakeNoPass) {
    w().slotButton(2)->setDown(true);
    click(w().bSet);
    EXPECT_TRUE(w().bSet->Down());
    EXPECT_EQ(pushes(), 1);
    click(w().bSet);
    EXPECT_FALSE(w().bSet->Down());
    EXPECT_EQ(pushes(), 2);
    EXPECT_EQ(texture(), flat(256, 256, editor::clWhite));
}

TEST_F(FillTest, ThePreviewPreventsAndStopsAFill) {
    fillSlot(0, flat(1, 1, editor::clBlack));
    click(w().bTst);
    click(w().bSet);
    EXPECT_FALSE(w().bSet->Down());
    EXPECT_EQ(pixelsOf(editor::clBlack), 0);
    EXPECT_EQ(pushes(), 1);

    click(w().bTst);
    duringFill([this] { click(w().bTst); });
    click(w().bSet);
    EXPECT_FALSE(w().bSet->Down());
    EXPECT_TRUE(w().iTst->isVisible());
    EXPECT_GE(pixelsOf(editor::clBlack), 1);
}

TEST_F(FillTest, FreeAreaClickedWhileRunningGoesOnAnywhere) {
    fillSlot(0, flat(1, 1, editor::clBlack));
    duringFill([this] {
        click(w().bFre); // up: the passes that follow skip the free test
        EXPECT_TRUE(w().bSet->Down());
        duringFill([this] { click(w().bSet); });
    });
    click(w().bFre);
    EXPECT_FALSE(w().bSet->Down());
    EXPECT_FALSE(w().bFre->Down());
}

TEST_F(FillTest, AClickOnTheFillButtonMidFillEndsItWithTwoSnapshots) {
    fillSlot(0, flat(1, 1, editor::clBlack));
    duringFill([this] { click(w().bSet); });
    click(w().bSet);
    EXPECT_FALSE(w().bSet->Down());
    EXPECT_EQ(pushes(), 2);
}

TEST_F(FillTest, ClosingTheWindowEndsTheFillWithoutTouchingAFreedRing) {
    fillSlot(0, flat(1, 1, editor::clBlack));
    duringFill([this] { w().close(); });
    click(w().bSet);
    EXPECT_FALSE(w().bSet->Down());
    EXPECT_EQ(w().undoRing, nullptr);
}
