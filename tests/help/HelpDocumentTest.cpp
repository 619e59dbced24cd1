/*
 * Checks how the help document loads into a rich-text document. The shipped file must show its
 * headings in bold and contain its key phrases, with no markup left over. A tiny hand-written file
 * must decode its hex escape. Missing paths, folders, FIFOs and oversized files must throw a
 * German user-facing message and leave the earlier text unchanged. The help file must be searched
 * for in a fixed order of four places.
 */
#include "RichTextFixture.h"

#include "errors/UserFacingError.h"
#include "help/HelpDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QTemporaryDir>
#include <QTextBlock>

#include <sys/stat.h>

namespace {

class HelpDocument : public RichTextFixture {
protected:
    // The format a paragraph starts with, found by its whole text.
    QTextCharFormat paragraphFormat(const QString& paragraph) const {
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            if (block.text() == paragraph) {
                // Only the first fragment's format is taken, so a heading counts as bold only if
                // its opening run is bold.
                return block.begin().fragment().charFormat();
            }
        }
        // When no paragraph matches, the test is marked failed and an empty format is returned, so
        // the caller's bold check fails too instead of crashing.
        ADD_FAILURE() << "no paragraph " << paragraph.toStdString();
        return {};
    }
};

TEST_F(HelpDocument, ShippedDocumentShowsItsSections) {
    help::loadRichTextFile(document, TESSARIUM_HELP_DOCUMENT);
    for (const char* heading :
         {"Tessarium", "Überblick", "Bilder laden", "Spiegeln und Drehen", "Format",
          "Nahtlose Textur", "Kopie, Dunkel und Hell", "Grundfarbe", "Textur löschen", "Schritte",
          "Füllen", "zurück und vorwärts", "Parkett-Anzeige", "Zwischenablage", "Textur speichern",
          "i, Hilfe und Ende", "Maus auf der Textur", "Fenstergröße", "Tasten"}) {
        EXPECT_EQ(paragraphFormat(QString::fromUtf8(heading)).fontWeight(), QFont::Bold) << heading;
    }
    const QString all = text();
    for (const char* phrase : {"Strg+Z", "Strg+Y", "16384", "„oo“", "BreitexHöhe"}) {
        EXPECT_TRUE(all.contains(QString::fromUtf8(phrase))) << phrase;
    }
    // Markup that leaked into the text would show as braces, backslashes or broken characters.
    for (const char16_t leaked : {u'\\', u'{', u'}', char16_t{0xFFFD}}) {
        EXPECT_FALSE(all.contains(QChar(leaked))) << all.indexOf(QChar(leaked));
    }
}

TEST_F(HelpDocument, LoadsAFile) {
    QTemporaryDir dir;
    QFile file(dir.filePath("Tessarium.rtf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The expected text below requires the hex escape to become ü inside an otherwise plain word.
    file.write(R"({\rtf1 Hilfe f\'fcr alle})");
    file.close();
    help::loadRichTextFile(document, file.fileName());
    EXPECT_EQ(text(), "Hilfe für alle");
}

struct BadFile {
    const char* name;
    const char* message; // %1 is the path
    qint64 size;         // -1: no file there; -2: a folder there; -3: a FIFO there
};

void PrintTo(const BadFile& c, std::ostream* out) {
    *out << c.name;
}

class HelpDocumentBadFile : public RichTextFixture,
                            public ::testing::WithParamInterface<BadFile> {};

TEST_P(HelpDocumentBadFile, ThrowsTheGermanTextAndKeepsTheDocument) {
    QTemporaryDir dir;
    const QString path = dir.filePath("Tessarium.rtf");
    // Builds the obstacle the size column asks for: a folder or a FIFO under the file's name, or a
    // real file of that length. For -1 nothing is created.
    if (GetParam().size == -2) {
        ASSERT_TRUE(QDir(dir.path()).mkdir("Tessarium.rtf"));
    } else if (GetParam().size == -3) {
        // Opening a FIFO for reading can block until a writer appears; the table expects the same
        // open error here as for a missing file.
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
    } else if (GetParam().size >= 0) {
        QFile file(path);
        // resize grows the empty file to the requested length, which is 17 × 1024 × 1024 =
        // 17,825,792 bytes for the huge case.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(GetParam().size));
    }
    // A marker text whose survival after the failed load shows the document was left untouched.
    document.setPlainText("eHlp");
    try {
        help::loadRichTextFile(document, path);
        FAIL() << "no error";
    } catch (const errors::UserFacingError& error) {
        // Only the prefix is compared, so anything the loader appends after the formatted sentence
        // does not matter.
        EXPECT_TRUE(error.message().startsWith(QString::fromUtf8(GetParam().message).arg(path)))
            << error.message().toStdString();
    }
    EXPECT_EQ(text(), "eHlp");
}

INSTANTIATE_TEST_SUITE_P(
    Table, HelpDocumentBadFile,
    ::testing::Values(BadFile{"missing", "Datei %1 kann nicht geöffnet werden. ", -1},
                      BadFile{"folder", "Datei %1 kann nicht geöffnet werden. ", -2},
                      BadFile{"fifo", "Datei %1 kann nicht geöffnet werden. ", -3},
                      BadFile{"huge", "Datei %1 ist zu groß", qint64{17} * 1024 * 1024}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return std::string(info.param.name); });

// Next to the program first, then the installed data folder, then the copy built in, so that
// an installed program finds its help wherever it is started from.
TEST(HelpDocumentPlaces, ProgramFolderThenDataFolderThenBuiltInCopy) {
    const QStringList places = help::helpDocumentPlaces();
    const QDir programDir(QCoreApplication::applicationDirPath());
    // The second place is only checked to start with the program folder plus ../ and to end in
    // tessarium/Tessarium.rtf, and the third only to be absolute with the same ending.
    ASSERT_EQ(places.size(), 4);
    EXPECT_EQ(places[0], programDir.filePath("Tessarium.rtf"));
    EXPECT_TRUE(places[1].startsWith(programDir.filePath("../"))) << places[1].toStdString();
    EXPECT_TRUE(places[1].endsWith("/tessarium/Tessarium.rtf"));
    EXPECT_TRUE(QDir::isAbsolutePath(places[2]));
    EXPECT_TRUE(places[2].endsWith("/tessarium/Tessarium.rtf"));
    // The :/ prefix is a Qt resource path, which is the copy built into the program.
    EXPECT_EQ(places[3], ":/Tessarium.rtf");

    // An empty file is enough here, so finding the document depends on the file existing and not
    // on its content.
    QFile nextToProgram(places[0]);
    ASSERT_TRUE(nextToProgram.open(QIODevice::WriteOnly));
    nextToProgram.close();
    EXPECT_EQ(help::findHelpDocument(), places[0]);
    QFile::remove(places[0]);
}

} // namespace
