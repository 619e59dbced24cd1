/*
 * Runs the built program as a child process to check what each command-line case prints and
 * returns without opening a window, and calls parseCommandLine directly. It also drives the
 * window's openFiles with pictures written to a temporary folder. Those tests show the first file
 * becoming the texture and later files going into the slots from the first one. They check the
 * texture, the piece, the slot buttons, the names and folders the dialogs keep, and the prompts
 * raised.
 */
#include "WindowFixture.h"

#include "app/CommandLine.h"
#include "imageio/facade/PictureSaver.h"
#include "imageio/files/LocalPath.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

// The built program, run as a user would: what it prints, how it ends.
struct ProgramCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    const char* standardOutput; // a line it contains; empty: prints nothing
    // Text the error output must contain; unlike standardOutput, it is not also checked for being
    // empty.
    const char* standardError;
};

class ProgramRun : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramRun, AnswersWithoutAWindow) {
    const ProgramCase& c = GetParam();
    QProcess program;
    // Help, version and refusals need no display: no platform plugin may be asked for one.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With both display variables gone and the offscreen platform set, a run that wrongly opens a
    // window stays headless and shows up as a time-out.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TESSARIUM_PROGRAM), c.arguments);
    ASSERT_TRUE(program.waitForFinished(20000)) << "still running: a window opened";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), c.exitCode);
    const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(out.contains(QString::fromUtf8(c.standardOutput))) << out.toStdString();
    // Output must be empty exactly when no output line is expected, so a refusal that also prints
    // to standard output fails here.
    EXPECT_EQ(out.isEmpty(), *c.standardOutput == '\0') << out.toStdString();
    EXPECT_TRUE(err.contains(QString::fromUtf8(c.standardError))) << err.toStdString();
}

// Each case's name becomes the test's name. Refusals end with code 2 and print only to standard
// error, and the seed cases test both edges of the range: -1 and 18446744073709551616, one past
// the 64-bit maximum, are both rejected.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, ProgramRun,
    ::testing::Values(
        ProgramCase{"Help", {"--help"}, 0, "Aufruf: tessarium [Optionen]", ""},
        ProgramCase{"ShortHelp", {"-h"}, 0, "--seed N", ""},
        ProgramCase{"HelpAfterAFile", {"bild.png", "--help"}, 0, "Speicherplätze 01 bis 10", ""},
        ProgramCase{"Version", {"--version"}, 0, "Tessarium 1.0\nLizenz: MIT\n", ""},
        ProgramCase{"UnknownOption", {"--farbe", "rot"}, 2, "", "unbekannte Option „--farbe“"},
        ProgramCase{"UnknownShortOption", {"-q"}, 2, "", "unbekannte Option „-q“"},
        ProgramCase{"UnknownOptionBeforeHelp", {"--farbe", "--help"}, 2, "", "--farbe"},
        ProgramCase{"SeedWithoutNumber", {"--seed"}, 2, "", "„--seed“ braucht eine Zahl"},
        ProgramCase{"NegativeSeed", {"--seed", "-1"}, 2, "", "„-1“ ist kein Startwert"},
        ProgramCase{"SeedWithABlank", {"--seed", " 5"}, 2, "", "„ 5“ ist kein Startwert"},
        ProgramCase{"HelpStatesTheSeedRange",
                    {"--help"},
                    0,
                    "--seed N       Startwert des Zufalls (0 bis 18446744073709551615)",
                    ""},
        ProgramCase{
            "SeedBeyond64Bits", {"--seed", "18446744073709551616"}, 2, "", "kein Startwert"},
        ProgramCase{"QtOptionsStillWork", {"-platform", "offscreen", "-v"}, 0, "Tessarium", ""}),
    [](const ::testing::TestParamInfo<ProgramCase>& info) { return std::string(info.param.name); });

TEST(CommandLine, ReadsFilesAndSeed) {
    // Everything after -- is a file, so -b.png is taken as a name, not an option; the seed at its
    // 64-bit maximum is kept exactly.
    const CommandLine line =
        parseCommandLine({"tessarium", "--seed", "18446744073709551615", "a.png", "--", "-b.png"});
    EXPECT_EQ(line.action, CommandLine::Action::Run);
    EXPECT_EQ(line.seed, std::uint64_t{18446744073709551615u});
    EXPECT_EQ(line.files, QStringList({"a.png", "-b.png"}));
    // Without --seed the seed stays unset rather than becoming 0.
    EXPECT_FALSE(parseCommandLine({"tessarium", "x.png"}).seed.has_value());
}

// Files given to the window as the command line gives them.
class OpenFilesTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        for (int k = 0; k < 12; ++k) {
            // Widths 20 to 31 and grey values 0x010101 to 0x0C0C0C make all twelve pictures
            // differ, so each slot's content shows which file went there.
            pictures.push_back(flat(20 + k, 10, 0x010101 * (k + 1)));
            imageio::savePicture(pictures.back(), path(k));
        }
        QFile bad(dir.filePath(QStringLiteral("kaputt.png")));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        // Bytes that are not a PNG, for the load-failure case.
        bad.write("keine PNG-Daten");
    }
    QString path(int k) const { return dir.filePath(QStringLiteral("bild%1.png").arg(k)); }
    QString badPath() const { return dir.filePath(QStringLiteral("kaputt.png")); }

    QTemporaryDir dir;
    std::vector<editor::Bitmap> pictures;
};

TEST_F(OpenFilesTest, OneFileBecomesTheTextureAsFromTheDialog) {
    w().openFiles({path(0)});
    EXPECT_EQ(texture(), pictures[0]);
    EXPECT_EQ(ui->piece(), pictures[0]);
    EXPECT_EQ(ui->panel("formatPanel")->caption(), "20x10");
    // Loading the texture from a file records exactly one push, as the open dialog does; the
    // three-file case shows that slot loads add none.
    EXPECT_EQ(pushes(), 1);
    EXPECT_EQ(ui->saveDialog().fileName, path(0));
    EXPECT_EQ(ui->openDialog().initialDir, dir.path());
    EXPECT_TRUE(prompts.warnings.isEmpty() && prompts.errors.isEmpty());
}

TEST_F(OpenFilesTest, ANameThatIsNotUtf8LoadsUnderItsOwnBytes) {
    const QByteArray name = QFile::encodeName(dir.path()) + "/Gr\xf6\xdf"
                                                            "e.png";
    // The picture is renamed at byte level to a name that is not valid UTF-8; pathFromLocal turns
    // those bytes into the path openFiles takes, and the load must succeed without errors.
    ASSERT_EQ(::rename(QFile::encodeName(path(0)).constData(), name.constData()), 0);
    w().openFiles({imageio::pathFromLocal(name)});
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join("\n").toStdString();
    EXPECT_EQ(texture(), pictures[0]);
}

TEST_F(OpenFilesTest, FurtherFilesFillTheSlotsInOrder) {
    w().openFiles({path(0), path(1), path(2)});
    EXPECT_EQ(texture(), pictures[0]);
    EXPECT_EQ(ui->slotPicture(0), pictures[1]);
    EXPECT_EQ(ui->slotPicture(1), pictures[2]);
    EXPECT_TRUE(ui->slotButton(0)->isDown());
    EXPECT_TRUE(ui->slotButton(1)->isDown());
    EXPECT_TRUE(ui->slotPicture(2).empty());
    EXPECT_EQ(ui->piece(), pictures[2]);
    EXPECT_EQ(pushes(), 1);
}

TEST_F(OpenFilesTest, ABadFileIsReportedAndTheOthersStillLoad) {
    // The file order still decides each file's place. The broken first file leaves the texture at
    // its start size and path(1) goes to slot 0. The missing file leaves slot 1 empty and
    // unpressed, path(3) lands in slot 2, and each of the two failures raises one message.
    w().openFiles({badPath(), path(1), dir.filePath(QStringLiteral("fehlt.png")), path(3)});
    ASSERT_EQ(prompts.errors.size() + prompts.warnings.size(), 2);
    EXPECT_EQ(ui->panel("formatPanel")->caption(), "256x256"); // the texture stayed
    EXPECT_EQ(pushes(), 0);
    EXPECT_EQ(ui->slotPicture(0), pictures[1]);
    EXPECT_TRUE(ui->slotPicture(1).empty());
    EXPECT_FALSE(ui->slotButton(1)->isDown());
    EXPECT_EQ(ui->slotPicture(2), pictures[3]);
}

TEST_F(OpenFilesTest, FilesBeyondTheTenthSlotAreNamed) {
    QStringList files;
    for (int k = 0; k < 12; ++k) {
        files << path(k);
    }
    w().openFiles(files);
    // Twelve files: the first is the texture and the next ten fill slots 0 to 9, so only
    // bild11.png is left over and named in the warning.
    EXPECT_EQ(ui->slotPicture(9), pictures[10]);
    ASSERT_EQ(prompts.warnings.size(), 1);
    EXPECT_TRUE(prompts.warnings[0].contains("bild11.png"));
    EXPECT_FALSE(prompts.warnings[0].contains("bild10.png"));
}

// A thousand names would make a box taller than the screen.
TEST_F(OpenFilesTest, ManyFilesBeyondTheTenthSlotAreCounted) {
    QStringList files;
    for (int k = 0; k < 1000; ++k) {
        files << dir.filePath(QStringLiteral("fehlt%1.png").arg(k));
    }
    w().openFiles(files);
    ASSERT_EQ(prompts.warnings.size(), 1);
    // Worked count: fehlt0 takes the texture and fehlt1 to fehlt10 take the ten slots, leaving 989
    // names. The warning shows an opening line, the five names fehlt11 to fehlt15, and 989 - 5 =
    // 984 counted in the last of its seven lines.
    const QStringList lines = prompts.warnings[0].split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[1].endsWith("fehlt11.png"));
    EXPECT_TRUE(lines[5].endsWith("fehlt15.png"));
    EXPECT_EQ(lines[6], "und 984 weitere Dateien");
}

TEST_F(OpenFilesTest, ASeedFixesTheFill) {
    imageio::savePicture(flat(64, 64, editor::white), path(0));
    imageio::savePicture(flat(4, 4, editor::black), path(1));
    // Each run reopens both files first, so every fill starts from the same white 64 x 64 texture
    // with a black 4 x 4 stamp; only the seed differs.
    const auto fill = [this](std::uint64_t seed) {
        w().openFiles({path(0), path(1)});
        w().seedRandom(seed);
        typeInto(ui->editor("stepEditor"), "20");
        click(ui->toggle("randomFillButton"));
        return texture();
    };
    const editor::Bitmap first = fill(42);
    // The fill must change the texture at all, or equal results would prove nothing about the
    // seed.
    EXPECT_NE(first, flat(64, 64, editor::white));
    EXPECT_EQ(fill(42), first);
    EXPECT_NE(fill(43), first);
}
