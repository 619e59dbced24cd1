#include "WindowFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

// What lies next to the program under the help document's name.
enum class Blocker { Folder, Fifo };

struct HelpCase {
    const char* name;
    Blocker blocker;
};

void PrintTo(const HelpCase& c, std::ostream* out) {
    *out << c.name;
}

QString helpPath() {
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Tessarium.rtf"));
}

void removeHelp() {
    QDir(helpPath()).removeRecursively();
    QFile::remove(helpPath());
}

void placeBlocker(Blocker blocker) {
    removeHelp();
    if (blocker == Blocker::Folder) {
        ASSERT_TRUE(QDir().mkpath(helpPath()));
    } else {
        ASSERT_EQ(::mkfifo(QFile::encodeName(helpPath()).constData(), 0644), 0);
    }
}

class UnreadableHelp : public ::testing::TestWithParam<HelpCase> {
protected:
    void SetUp() override { placeBlocker(GetParam().blocker); }
    void TearDown() override { removeHelp(); }

    QStringList errorsContaining(const char* text) const {
        return prompts.errors.filter(QString::fromUtf8(text));
    }

    platform::ScriptedPrompts prompts;
};

} // namespace

// The program starts and runs; the failure is reported once, after the layout, and again only
// when the user asks for help or the file changes.
TEST_P(UnreadableHelp, IsReportedOnceAndNeverEndsTheProgram) {
    MainWindow window(prompts);
    MainWindowAccess ui(window);
    window.show();
    EXPECT_EQ(ui.panel("textureArea")->size(), QSize(960, 710));
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_EQ(errorsContaining("kann nicht geöffnet werden").size(), 1);

    // Both steps of the default size run although each pass meets the document.
    window.resize(700, 500);
    ui.layoutWindow();
    QTest::mouseDClick(ui.panel("textureArea"), Qt::LeftButton, Qt::NoModifier, QPoint(400, 400));
    EXPECT_EQ(window.size(), QSize(1084, 734));
    EXPECT_EQ(prompts.errors.size(), 1);

    QTest::mouseClick(ui.toggle("helpButton"), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_EQ(prompts.errors.size(), 2);
    EXPECT_TRUE(ui.toggle("helpButton")->isChecked());
    EXPECT_FALSE(ui.helpViewer()->isVisible());
    ui.layoutWindow();
    EXPECT_EQ(prompts.errors.size(), 2);

    // Mended, the document loads; broken again, it is reported again.
    removeHelp();
    QFile file(helpPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{\\rtf1 Hallo\\par}");
    file.close();
    ui.layoutWindow();
    EXPECT_TRUE(ui.helpViewer()->toPlainText().contains("Hallo"));
    placeBlocker(GetParam().blocker);
    ui.layoutWindow();
    EXPECT_EQ(prompts.errors.size(), 3);
    EXPECT_TRUE(ui.helpViewer()->toPlainText().contains("Hallo"));
    EXPECT_TRUE(prompts.warnings.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Table, UnreadableHelp,
                         ::testing::Values(HelpCase{"folder", Blocker::Folder},
                                           HelpCase{"fifo", Blocker::Fifo}),
                         [](const ::testing::TestParamInfo<HelpCase>& info) {
                             return std::string(info.param.name);
                         });
