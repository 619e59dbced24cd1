// Runs that fail or are refused leave every file as it was: no picture without its log, no
// input overwritten, no crash; and every log the tool writes, it reads back.
#include "ToolFixture.h"

#include "imageio/facade/PictureSaver.h"

#include <QFile>

#include <ostream>

#include <unistd.h>

namespace {

// code is the expected exit code, says text that err must contain, and absent lists the names the
// run must not leave behind.
struct Case {
    const char* name;
    QStringList arguments; // "@" stands for the private folder
    int code;
    const char* says;
    QStringList absent; // files in the private folder the run must not have made
};

// Names the case in gtest's output instead of printing its fields.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Builds a whole stamp log for a 12x10 texture on a white base; header supplies the version field
// and stamp the single entry, so each log differs from a valid one in one place.
QByteArray logWith(const char* header, const char* stamp) {
    return QByteArray("{\"format\":\"tessarium-stamps\",") + header +
           ",\"program\":\"1.0\",\"width\":12,\"height\":10,\"base\":\"FFFFFF\",\"stamps\":[" +
           stamp + "]}";
}

// A valid entry; the logs written in SetUp each change one thing about it.
const char* const kPlainStamp = R"({"slot":0,"file":"a.bmp","orientation":0,"x":3,"y":3,)"
                                R"("blend":"dunkel"})";

class KeptFiles : public ToolTest, public ::testing::WithParamInterface<Case> {
protected:
    // Runs before each case so every case starts from the same files; the base fixture's SetUp
    // comes first.
    void SetUp() override {
        ToolTest::SetUp();
        write("kept.png", "before");
        // A 4100x1 grey picture, wide enough that scale 400 in kTooLarge and large.json is
        // refused.
        imageio::savePicture(editor::Bitmap(4100, 1, 0x808080), path("wide.png"));
        // A copy of a.bmp named as the second variant of x.bmp, for NumberedVariantIsASlot.
        imageio::savePicture(pictureOf("a.bmp"), path("x-2.bmp"));
        // A hard link: a second name for a.bmp's own data, which comparing names alone would miss.
        ASSERT_EQ(::link(QFile::encodeName(path("a.bmp")).constData(),
                         QFile::encodeName(path("hard.bmp")).constData()),
                  0);
        // A symbolic link to a.bmp, for OutputIsALinkToASlot.
        ASSERT_TRUE(QFile::link(path("a.bmp"), path("link.bmp")));
        write("plain.json", logWith("\"version\":1", kPlainStamp));
        write("scale.json",
              logWith("\"version\":1", R"({"slot":0,"file":"a.bmp","orientation":0,)"
                                       R"("x":3,"y":3,"blend":"dunkel","scale":1000})"));
        write("large.json", logWith("\"version\":1", R"({"slot":0,"file":"wide.png",)"
                                                     R"("orientation":0,"x":3,"y":3,)"
                                                     R"("blend":"dunkel","scale":400})"));
        // Field "x" appears twice in one entry.
        write("twice.json", logWith("\"version\":1", R"({"slot":0,"file":"a.bmp","orientation":0,)"
                                                     R"("x":3,"x":4,"y":3,"blend":"dunkel"})"));
        // A raw tab inside a string, which strict JSON forbids.
        write("control.json", logWith("\"version\":1", "{\"slot\":0,\"file\":\"a\tb\","
                                                       "\"orientation\":0,\"x\":3,\"y\":3,"
                                                       "\"blend\":\"dunkel\"}"));
        // ".5" has no digit before the point, which JSON forbids.
        write("point.json",
              logWith("\"version\":1", R"({"slot":0,"file":"a.bmp","orientation":0,)"
                                       R"("x":3,"y":3,"blend":"dunkel","angle":.5})"));
        write("version.json", logWith("\"version\":0", kPlainStamp));
        // Read after all setup so the test can show the run left the piece untouched.
        pieceBytes = bytesOf("a.bmp");
    }

    // The file closes when it goes out of scope, so the bytes are on disk before the run.
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Replaces a leading "@" with the folder path, as FillToolFailure does.
    QStringList arguments() const {
        QStringList result;
        for (const QString& argument : GetParam().arguments) {
            result << (argument.startsWith(u'@') ? path(argument.mid(1)) : argument);
        }
        return result;
    }

    // a.bmp's bytes as SetUp left them.
    QByteArray pieceBytes;
};

// Every case is checked the same way; only absent differs in which files each must not create.
TEST_P(KeptFiles, RefusesOrFailsWithItsCodeAndLeavesEveryFile) {
    EXPECT_EQ(run(arguments()), GetParam().code) << err.toStdString();
    EXPECT_TRUE(err.contains(QString::fromUtf8(GetParam().says))) << err.toStdString();
    for (const QString& name : GetParam().absent) {
        EXPECT_FALSE(QFile::exists(path(name))) << name.toStdString();
    }
    EXPECT_EQ(bytesOf("kept.png"), "before");
    // Also covers cases whose log or output names a.bmp through another path or link.
    EXPECT_EQ(bytesOf("a.bmp"), pieceBytes);
}

// The 4100-pixel piece at a pinned scale of 400 is refused on the first step.
const QStringList kTooLarge{"--slot", "@wide.png", "--kind",  "zufall", "--steps",
                            "1",      "--scale",   "400:400", "--seed", "1"};
// A small fill that succeeds unless the case's other options stop it.
const QStringList kFill{"--slot", "@a.bmp", "--kind", "zufall", "--steps", "5", "--seed", "1"};
// Ends with --replay so each case appends the log's path as its value.
const QStringList kReplay{"--slot", "@wide.png", "--output", "@out.png", "--replay"};

// Codes follow one pattern: 2 for refused arguments and logs, 1 for failures during the run, such
// as a stamp too large or a missing log folder.
INSTANTIATE_TEST_SUITE_P(
    Table, KeptFiles,
    ::testing::Values(
        // Every failure of a variant's worker reaches the user as a single run reports it.
        Case{"StampTooLargeOnce",
             kTooLarge + QStringList{"--output", "@rep/o.png"},
             1,
             "größer als erlaubt",
             {"rep/o.png"}},
        Case{"StampTooLargeInVariants",
             kTooLarge + QStringList{"--repeat", "2", "--output", "@o.png"},
             1,
             "größer als erlaubt",
             {"o-1.png", "o-2.png"}},
        // Two names for one file: refused before anything is written.
        Case{"LogIsTheOutput",
             kFill + QStringList{"--log", "@kept.png", "--output", "@kept.png"},
             2,
             "dieselbe Datei",
             {}},
        Case{"LogIsASlotByAnotherName",
             kFill + QStringList{"--log", "@./a.bmp", "--output", "@out.png"},
             2,
             "dieselbe Datei",
             {"out.png"}},
        Case{"LogIsAHardLinkOfASlot",
             kFill + QStringList{"--log", "@hard.bmp", "--output", "@out.png"},
             2,
             "dieselbe Datei",
             {"out.png"}},
        Case{"OutputIsALinkToASlot",
             kFill + QStringList{"--output", "@link.bmp"},
             2,
             "dieselbe Datei",
             {}},
        Case{"NumberedVariantIsASlot",
             QStringList{"--slot", "@x-2.bmp", "--kind", "zufall", "--steps", "5", "--repeat", "2",
                         "--output", "@x.bmp"},
             2,
             "dieselbe Datei",
             {"x-1.bmp"}},
        Case{"ReplayOverItsLog",
             QStringList{"--slot", "@a.bmp", "--replay", "@kept.png", "--output", "@kept.png"},
             2,
             "dieselbe Datei",
             {}},
        // Picture and log are one step: neither is left without the other.
        Case{"LogFolderMissing",
             kFill + QStringList{"--log", "@no/such/l.json", "--output", "@out.png"},
             1,
             "no/such/l.json",
             {"out.png"}},
        Case{"LogFolderMissingKeepsTheOldPicture",
             kFill + QStringList{"--log", "@no/such/l.json", "--output", "@kept.png"},
             1,
             "no/such/l.json",
             {}},
        Case{"EmptyLogName",
             kFill + QStringList{"--log", "", "--output", "@out.png"},
             2,
             "Der Name des Stempelprotokolls fehlt",
             {"out.png"}},
        // A log its own reader would refuse is not begun.
        Case{"SpacingPastTheLogLimit",
             QStringList{"--slot", "@a.bmp", "--size", "2048x2048", "--kind", "zufall", "--spacing",
                         "1", "--log", "@l.json", "--output", "@out.png"},
             2,
             "Das Stempelprotokoll hätte mehr als 3677198 Stempel",
             {"out.png", "l.json"}},
        Case{"StepsPastTheLogLimit",
             QStringList{"--slot", "@a.bmp", "--kind", "zufall", "--steps", "4000000", "--log",
                         "@l.json", "--output", "@out.png"},
             2,
             "Das Stempelprotokoll hätte mehr als",
             {"out.png", "l.json"}},
        // A log holds its values to what the fill allows, and is strict JSON.
        Case{"ReplayScaleBeyondTheFills",
             kReplay + QStringList{"@scale.json"},
             2,
             "scale.json\", Eintrag 1, Feld \"scale\": 1000 liegt nicht zwischen 10 und 400",
             {"out.png"}},
        Case{"ReplayStampTooLarge",
             kReplay + QStringList{"@large.json"},
             2,
             "large.json\", Eintrag 1, Feld \"scale\": das Stück würde größer als erlaubt",
             {"out.png"}},
        Case{"ReplayDuplicateField",
             kReplay + QStringList{"@twice.json"},
             2,
             "twice.json\" ist beschädigt: Feld \"x\" doppelt",
             {"out.png"}},
        Case{"ReplayControlCharacter",
             kReplay + QStringList{"@control.json"},
             2,
             "control.json\" ist beschädigt: ungültiges JSON",
             {"out.png"}},
        Case{"ReplayNumberWithoutDigit",
             kReplay + QStringList{"@point.json"},
             2,
             "point.json\" ist beschädigt: ungültiges JSON",
             {"out.png"}},
        Case{"ReplayVersionOutOfRange",
             kReplay + QStringList{"@version.json"},
             2,
             "\"version\": 0 liegt nicht zwischen 1 und 2147483647",
             {"out.png"}}));

// A log far longer than the reader's buffer, read in parts, paints what the fill painted.
TEST_F(ToolTest, ALongLogReplaysToTheFillsPicture) {
    // A 3000-step fill logged to l.json, replayed below with the same pieces.
    ASSERT_EQ(run(pieceArgs() + QStringList{"--size", "64x48", "--kind", "zufall", "--steps",
                                            "3000", "--seed", "7", "--log", path("l.json"),
                                            "--output", path("fill.png")}),
              0)
        << err.toStdString();
    // Checks the premise: over 196608 bytes, so a reader with a 65536-byte buffer must read at
    // least four parts.
    ASSERT_GT(bytesOf("l.json").size(), 3 * 65536);
    ASSERT_EQ(
        run(pieceArgs() + QStringList{"--replay", path("l.json"), "--output", path("again.png")}),
        0)
        << err.toStdString();
    // Decoded pictures are compared, so the check is on pixels, not file bytes.
    EXPECT_EQ(pictureOf("again.png"), pictureOf("fill.png"));
}

} // namespace
