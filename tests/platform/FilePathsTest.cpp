#include "platform/FilePaths.h"
#include "imageio/files/LocalPath.h"

#include <gtest/gtest.h>

namespace {

struct ChosenFile {
    const char* path;
    const char* folder;
    const char* name;
};

class FolderAndName : public testing::TestWithParam<ChosenFile> {};

TEST_P(FolderAndName, OfAChosenFile) {
    const ChosenFile& c = GetParam();
    EXPECT_EQ(platform::rememberedFolder(QString::fromUtf8(c.path)), QString::fromUtf8(c.folder));
    EXPECT_EQ(platform::fileNamePart(QString::fromUtf8(c.path)), QString::fromUtf8(c.name));
}

INSTANTIATE_TEST_SUITE_P(
    FilePaths, FolderAndName,
    testing::Values(ChosenFile{"/home/anna/Bilder/stein.png", "/home/anna/Bilder", "stein.png"},
                    // the root stays a folder, not "no folder"
                    ChosenFile{"/stein.png", "/", "stein.png"},
                    ChosenFile{"stein.png", "", "stein.png"},
                    ChosenFile{"/home/anna/Bil.der/stein", "/home/anna/Bil.der", "stein"},
                    ChosenFile{"/home/anna/", "/home/anna", ""}));

struct LocalName {
    QByteArray bytes;
    QString text;
};

class LocalNames : public testing::TestWithParam<LocalName> {};

// Valid UTF-8 reads as its characters (those beyond the first plane included); any other byte
// is carried as an escape and comes back unchanged.
TEST_P(LocalNames, KeepTheirBytes) {
    const LocalName& c = GetParam();
    EXPECT_EQ(imageio::pathFromLocal(c.bytes), c.text);
    EXPECT_EQ(imageio::localPath(c.text), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(
    FilePaths, LocalNames,
    testing::Values(LocalName{"stein.png", "stein.png"},
                    LocalName{"Gr\xc3\xb6\xc3\x9f"
                              "e.bmp",
                              QString::fromUtf8("Größe.bmp")},
                    LocalName{"\xf0\x9d\x90\x80.png", QString::fromUtf8("\xf0\x9d\x90\x80.png")},
                    LocalName{"Gr\xf6\xdf"
                              "e.bmp",
                              QString("Gr") + QChar(0xDCF6) + QChar(0xDCDF) + "e.bmp"},
                    // cut short
                    LocalName{"\xc3", QString(QChar(0xDCC3))},
                    // a surrogate
                    LocalName{"\xed\xa0\x80",
                              QString(QChar(0xDCED)) + QChar(0xDCA0) + QChar(0xDC80)},
                    // overlong
                    LocalName{"\xc0\xaf", QString(QChar(0xDCC0)) + QChar(0xDCAF)}));

} // namespace
