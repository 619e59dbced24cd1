#include "WindowFixture.h"

#include <QDir>
#include <QTimer>

#include <string>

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
        countSnapshotsFromHere();
        // A fill that a broken test would leave running ends here.
        QTimer::singleShot(20000, window.get(),
                           [this] { ui->toggle("randomFillButton")->setChecked(false); });
    }
    void resizeTo(const char* size) {
        click(ui->panel("formatPanel"));
        typeInto(ui->editor("formatEditor"), QString::fromUtf8(size));
        ui->random().seed(kSeed);
        countSnapshotsFromHere();
    }
    int pixelsOf(editor::Rgb c) {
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
};

struct MissLimitCase {
    const char* size;
    int w, h;
    int passes; // all misses: the limit plus one
};

class FreeAreaFill : public FillTest, public testing::WithParamInterface<MissLimitCase> {};

TEST_P(FreeAreaFill, EndsAtTheFirstMissPastTheLimit) {
    const MissLimitCase& c = GetParam();
    resizeTo(c.size);
    ui->applyBaseColor(editor::rgb(0x563412)); // nothing is free
    fillSlot(0, flat(1, 1, editor::black));
    click(ui->toggle("freeFillButton"));
    EXPECT_FALSE(ui->toggle("randomFillButton")->isChecked());
    EXPECT_FALSE(ui->toggle("freeFillButton")->isChecked());
    EXPECT_EQ(pixelsOf(editor::black), 0);
    EXPECT_EQ(ui->random().below(1 << 30), drawsOf(c.passes, c.w, c.h).below(1 << 30));
    EXPECT_EQ(pushes(), 0); // no paint, so nothing to record
}

INSTANTIATE_TEST_SUITE_P(FillTest, FreeAreaFill,
                         testing::Values(MissLimitCase{"256x256", 256, 256, 656},
                                         MissLimitCase{"10x10", 10, 10, 2},
                                         MissLimitCase{"5x5", 5, 5, 1}),
                         [](const testing::TestParamInfo<MissLimitCase>& info) {
                             return "size_" + std::string(info.param.size);
                         });

TEST_F(FillTest, StepLimitsCountPlacementsOnly) {
    fillSlot(0, flat(1, 1, editor::black));
    click(ui->button("stepButton"));
    EXPECT_EQ(pixelsOf(editor::black), 1);
    EXPECT_EQ(pushes(), 1);
    EXPECT_FALSE(ui->toggle("randomFillButton")->isChecked());

    resizeTo("10x10");
    click(ui->panel("stepPanel"));
    typeInto(ui->editor("stepEditor"), QStringLiteral("3"));
    // Three free pixels among black ones: misses in between do not count as steps.
    ui->applyBaseColor(editor::black);
    click(ui->button("clearButton"));
    ui->applyBaseColor(editor::white);
    for (int x : {2, 5, 7}) {
        editTexture([&](editor::Bitmap& t) { t.setPixel(x, 4, editor::white); });
    }
    fillSlot(0, flat(1, 1, editor::rgb(0xFF0000)));
    ui->random().seed(kSeed);
    countSnapshotsFromHere();
    // The limit would end a miss run early on 100 pixels; Restflächen walks to each one.
    click(ui->toggle("remainingFillButton"));
    EXPECT_EQ(pixelsOf(editor::rgb(0xFF0000)), 3);
    EXPECT_FALSE(ui->toggle("randomFillButton")->isChecked());
}

TEST_F(FillTest, RemainingAreaFillWalksEveryFreePointOnce) {
    resizeTo("16x16");
    editTexture([&](editor::Bitmap& t) { t.setPixel(0, 0, editor::rgb(0xFF0000)); });
    fillSlot(0, flat(1, 1, editor::black));
    click(ui->toggle("remainingFillButton"));
    EXPECT_EQ(pixelsOf(editor::black), 255);
    EXPECT_EQ(texture().pixel(0, 0), editor::rgb(0xFF0000));
    // 255 paints: a snapshot after every tenth, and one at the end.
    EXPECT_EQ(pushes(), 26);
    EXPECT_FALSE(ui->toggle("remainingFillButton")->isChecked());
}

TEST_F(FillTest, APlacementThatLeavesTheCursorFreePlacesThereAgain) {
    resizeTo("16x16");
    editor::Bitmap piece = flat(3, 1, editor::black);
    piece.setPixel(1, 0, editor::white); // the centre lets the base colour through
    fillSlot(0, piece);
    click(ui->panel("stepPanel"));
    typeInto(ui->editor("stepEditor"), QStringLiteral("5"));
    click(ui->toggle("remainingFillButton"));
    EXPECT_EQ(texture().pixel(0, 0), editor::white);
    EXPECT_EQ(texture().pixel(1, 0), editor::black);
    EXPECT_EQ(texture().pixel(15, 0), editor::black); // wrapped
    EXPECT_EQ(pixelsOf(editor::black), 2);
    EXPECT_FALSE(ui->toggle("randomFillButton")->isChecked());
}

TEST_F(FillTest, OrientationModesDrawTheirCodes) {
    editor::Bitmap slot = flat(100, 40, editor::white);
    slot.setPixel(0, 0, editor::black); // marks the corner the piece's turns move
    fillSlot(0, slot);
    click(ui->toggle("mirrorToggle"));
    std::set<std::pair<int, int>> corners;
    for (int i = 0; i < 40; ++i) {
        click(ui->button("stepButton"));
        const editor::Bitmap& p = ui->piece();
        ASSERT_EQ(QSize(p.width(), p.height()), QSize(100, 40));
        corners.insert({p.pixel(0, 0) == editor::black, p.pixel(99, 0) == editor::black});
    }
    EXPECT_EQ(corners, (std::set<std::pair<int, int>>{{1, 0}, {0, 1}}));

    click(ui->toggle("rotateToggle"));
    std::set<std::pair<int, int>> sizes;
    for (int i = 0; i < 40; ++i) {
        click(ui->button("stepButton"));
        sizes.insert({ui->piece().width(), ui->piece().height()});
    }
    EXPECT_EQ(sizes, (std::set<std::pair<int, int>>{{100, 40}, {40, 100}}));
}

TEST_F(FillTest, SelectedEmptySlotsMakeNoPass) {
    ui->slotButton(2)->setChecked(true);
    click(ui->toggle("randomFillButton"));
    EXPECT_TRUE(ui->toggle("randomFillButton")->isChecked());
    EXPECT_EQ(pushes(), 1);
    click(ui->toggle("randomFillButton"));
    EXPECT_FALSE(ui->toggle("randomFillButton")->isChecked());
    EXPECT_EQ(pushes(), 2);
    EXPECT_EQ(texture(), flat(256, 256, editor::white));
}

TEST_F(FillTest, ThePreviewPreventsAndStopsAFill) {
    fillSlot(0, flat(1, 1, editor::black));
    click(ui->toggle("parquetButton"));
    click(ui->toggle("randomFillButton"));
    EXPECT_FALSE(ui->toggle("randomFillButton")->isChecked());
    EXPECT_EQ(pixelsOf(editor::black), 0);
    EXPECT_EQ(pushes(), 1);

    click(ui->toggle("parquetButton"));
    duringFill([this] { click(ui->toggle("parquetButton")); });
    click(ui->toggle("randomFillButton"));
    EXPECT_FALSE(ui->toggle("randomFillButton")->isChecked());
    EXPECT_TRUE(ui->image("parquetImage")->isVisible());
    EXPECT_GE(pixelsOf(editor::black), 1);
}

TEST_F(FillTest, FreeAreaClickedWhileRunningGoesOnAnywhere) {
    fillSlot(0, flat(1, 1, editor::black));
    duringFill([this] {
        click(ui->toggle("freeFillButton")); // up: the passes that follow skip the free test
        EXPECT_TRUE(ui->toggle("randomFillButton")->isChecked());
        duringFill([this] { click(ui->toggle("randomFillButton")); });
    });
    click(ui->toggle("freeFillButton"));
    EXPECT_FALSE(ui->toggle("randomFillButton")->isChecked());
    EXPECT_FALSE(ui->toggle("freeFillButton")->isChecked());
}

TEST_F(FillTest, AClickOnTheFillButtonMidFillEndsItWithTwoSnapshots) {
    fillSlot(0, flat(1, 1, editor::black));
    duringFill([this] { click(ui->toggle("randomFillButton")); });
    click(ui->toggle("randomFillButton"));
    EXPECT_FALSE(ui->toggle("randomFillButton")->isChecked());
    EXPECT_EQ(pushes(), 2);
}

// No step limit and a piece whose transparent middle never covers the cursor: the window's
// fill gives no message of its own and keeps placing until the user clicks.
TEST_F(FillTest, APieceWithATransparentMiddleFillsUntilClicked) {
    resizeTo("16x16");
    editor::Bitmap ring(3, 3, editor::black);
    ring.span(1, 1, 1)[0] = 0x00FFFFFFu;
    fillSlot(0, ring);
    click(ui->toggle("copyMode"));
    int passesSeen = 0;
    QTimer ticker; // fires at every dispatch of events the fill makes
    ticker.setInterval(0);
    QObject::connect(&ticker, &QTimer::timeout, window.get(), [&] {
        if (++passesSeen == 200) {
            ticker.stop();
            click(ui->toggle("randomFillButton"));
        }
    });
    ticker.start();
    click(ui->toggle("remainingFillButton"));
    EXPECT_EQ(passesSeen, 200);
    EXPECT_EQ(texture().pixel(0, 0), editor::white);
    EXPECT_FALSE(ui->toggle("randomFillButton")->isChecked());
    EXPECT_TRUE(prompts.warnings.isEmpty() && prompts.errors.isEmpty());
}

TEST_F(FillTest, ClosingTheWindowEndsTheFillWithoutTouchingAFreedRing) {
    fillSlot(0, flat(1, 1, editor::black));
    duringFill([this] { w().close(); });
    click(ui->toggle("randomFillButton"));
    EXPECT_FALSE(ui->toggle("randomFillButton")->isChecked());
    EXPECT_EQ(ui->undoRing(), nullptr);
}

// The pieces' workers end with the run, not with the program.
TEST_F(FillTest, ClosingTheWindowDuringAPipelinedFillLeavesNoWorkerRunning) {
    const auto threadsNow = [] { return QDir(QStringLiteral("/proc/self/task")).count() - 2; };
    ui->session().setFillThreads(4);
    fillSlot(0, flat(9, 9, editor::black));
    const qsizetype before = threadsNow();
    qsizetype during = 0;
    duringFill([&] {
        during = threadsNow();
        w().close();
    });
    click(ui->toggle("randomFillButton"));
    EXPECT_EQ(during, before + 3);
    EXPECT_EQ(threadsNow(), before);
}

// Each start-up seeds from the clock: two windows fill differently.
TEST_F(FillTest, TwoStartUpsGiveDifferentFills) {
    std::vector<editor::Bitmap> fills;
    for (int run = 0; run < 2; ++run) {
        platform::ScriptedPrompts ownPrompts;
        MainWindow started(ownPrompts);
        MainWindowAccess access(started);
        started.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&started));
        access.session().loadSlot(0, flat(1, 1, editor::black));
        access.slotButton(0)->setChecked(true);
        for (int step = 0; step < 4; ++step) {
            click(access.button("stepButton"));
        }
        fills.push_back(access.texture());
    }
    EXPECT_NE(fills[0], fills[1]);
}

// A double click on the running fill's button ends it (the guard ends a fill it failed to end).
TEST_F(FillTest, ADoubleClickOnTheFillButtonEndsARunningFill) {
    fillSlot(0, flat(1, 1, editor::black));
    bool stoppedByGuard = false;
    QTimer::singleShot(5000, window.get(), [&] {
        stoppedByGuard = true;
        ui->toggle("randomFillButton")->setChecked(false);
    });
    duringFill([this] {
        QWidget* button = ui->toggle("randomFillButton");
        const QPoint at(3, 3);
        QMouseEvent second(QEvent::MouseButtonDblClick, at, button->mapToGlobal(at), Qt::LeftButton,
                           Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(button, &second);
        QTest::mouseRelease(button, Qt::LeftButton, Qt::NoModifier, at);
    });
    click(ui->toggle("randomFillButton"));
    EXPECT_FALSE(stoppedByGuard);
    EXPECT_FALSE(ui->toggle("randomFillButton")->isChecked());
    EXPECT_GT(pixelsOf(editor::black), 0);
    EXPECT_EQ(pushes(), 1);
}

// "Schritte" during an endless fill places once inside it and sets the fill's button up: both
// runs end, each with its snapshot.
TEST_F(FillTest, AStepClickedDuringAFillPlacesOnceAndEndsBothRuns) {
    fillSlot(0, flat(1, 1, editor::black));
    int nestedBlack = -1;
    duringFill([&] {
        const int before = pixelsOf(editor::black);
        click(ui->button("stepButton"));
        nestedBlack = pixelsOf(editor::black) - before;
    });
    click(ui->toggle("randomFillButton"));
    EXPECT_EQ(nestedBlack, 1);
    EXPECT_EQ(pixelsOf(editor::black), 2); // the pass before the dispatch, and the step
    EXPECT_FALSE(ui->toggle("randomFillButton")->isChecked());
    EXPECT_EQ(pushes(), 2);
}
