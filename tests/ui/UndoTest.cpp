#include "WindowFixture.h"

#include "platform/HistoryBudget.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

void pressKey(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(target, key, modifiers);
}

struct BudgetCase {
    const char* text;
    std::optional<std::size_t> bytes; // none: the machine's default
};

TEST(HistoryBudget, EnvironmentOverridesAQuarterOfMemory) {
    unsetenv("TESSARIUM_HISTORY_BUDGET");
    const std::size_t machine = platform::historyBudget();
    EXPECT_GT(machine, 0u);
    for (const BudgetCase& c :
         {BudgetCase{"4096", 4096}, BudgetCase{"0", 0}, BudgetCase{"", std::nullopt},
          BudgetCase{"12x", std::nullopt}, BudgetCase{"-5", std::nullopt}}) {
        setenv("TESSARIUM_HISTORY_BUDGET", c.text, 1);
        EXPECT_EQ(platform::historyBudget(), c.bytes.value_or(machine)) << '"' << c.text << '"';
    }
    unsetenv("TESSARIUM_HISTORY_BUDGET");
}

// A malformed value is named on standard error once, however often the budget is read.
TEST(HistoryBudget, AMalformedValueIsReportedOnce) {
    setenv("TESSARIUM_HISTORY_BUDGET", "1G", 1);
    testing::internal::CaptureStderr();
    platform::historyBudget();
    platform::historyBudget();
    const std::string said = testing::internal::GetCapturedStderr();
    unsetenv("TESSARIUM_HISTORY_BUDGET");
    const std::string line = "TESSARIUM_HISTORY_BUDGET=\"1G\" ist keine Anzahl Bytes";
    EXPECT_NE(said.find(line), std::string::npos) << said;
    EXPECT_EQ(said.find(line), said.rfind(line)) << said;
}

} // namespace

class UndoWindowTest : public WindowTest {
protected:
    // Three snapshots after start-up: textures cleared to 1, 2 and 3.
    void SetUp() override {
        WindowTest::SetUp();
        for (editor::Rgb c : {1u, 2u, 3u}) {
            ui->applyBaseColor(c);
            click(ui->button("clearButton"));
        }
    }
    editor::Rgb shown() { return texture().pixel(0, 0); }
};

TEST_F(UndoWindowTest, ButtonsStepOnePerClickAndTwoPerDoubleClick) {
    click(ui->button("undoButton"));
    EXPECT_EQ(shown(), 2u);
    doubleClick(ui->button("undoButton"));
    EXPECT_EQ(shown(), editor::white);
    click(ui->button("undoButton"));
    EXPECT_EQ(shown(), editor::white); // the walk back ends before the newest entry
    doubleClick(ui->button("redoButton"));
    EXPECT_EQ(shown(), 2u);
    doubleClick(ui->button("redoButton"));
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
    click(ui->panel("formatPanel"));
    pressKey(ui->editor("formatEditor"), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(shown(), 3u);
}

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

TEST_F(WindowTest, AFreshRingRefusesBothSteps) {
    click(ui->button("undoButton"));
    click(ui->button("redoButton"));
    pressKey(&w(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ui->undoRing()->index(), 0);
    EXPECT_EQ(ui->panel("formatPanel")->caption(), "256x256");
}

TEST_F(WindowTest, TheTenthPaintPushesInTheMiddleOfAPlacement) {
    click(ui->toggle("copyMode"));
    setPiece(flat(100, 80, 0x0000FF));
    ASSERT_EQ(ui->paintCounter().paints(), 0); // counting from start-up
    w().placePiece(0, 0);                      // paints 1-4
    w().placePiece(255, 0);                    // 5-8
    EXPECT_EQ(undoSteps(), 1);
    setPiece(flat(100, 80, 0x00FF00));
    w().placePiece(0, 255); // 9-12: the tenth pushes
    EXPECT_EQ(undoSteps(), 2);
    EXPECT_EQ(ui->paintCounter().paints(), 2);
    // The snapshot holds paints 9 and 10 (bottom left and right) but not 11 (top left).
    const editor::Bitmap& snapshot = ui->undoRing()->entry(1);
    EXPECT_EQ(snapshot.pixel(0, 255), 0x00FF00u);
    EXPECT_EQ(snapshot.pixel(255, 255), 0x00FF00u);
    EXPECT_EQ(snapshot.pixel(0, 0), 0x0000FFu);
    EXPECT_EQ(texture().pixel(0, 0), 0x00FF00u);
}
