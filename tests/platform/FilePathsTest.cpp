#include "platform/FilePaths.h"
#include "imageio/files/LocalPath.h"

#include <gtest/gtest.h>

namespace {

TEST(FilePaths, FolderAndNameOfAChosenFile) {
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
    };
    const Case cases[] = {
        {"/home/anna/Bilder/stein.png", "/home/anna/Bilder", "stein.png"},
        {"/stein.png", "/", "stein.png"}, // the root stays a folder, not "no folder"
        {"stein.png", "", "stein.png"},
        {"/home/anna/Bil.der/stein", "/home/anna/Bil.der", "stein"},
        {"/home/anna/", "/home/anna", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(platform::rememberedFolder(QString::fromUtf8(c.path)),
                  QString::fromUtf8(c.folder));
        EXPECT_EQ(platform::fileNamePart(QString::fromUtf8(c.path)), QString::fromUtf8(c.name));
    }
}

// Valid UTF-8 reads as its characters (those beyond the first plane included); any other byte
// is carried as an escape and comes back unchanged.
TEST(FilePaths, LocalNamesKeepTheirBytes) {
    struct Case {
        QByteArray bytes;
        QString text;
    };
    const Case cases[] = {
        {"stein.png", "stein.png"},
        {"Gr\xc3\xb6\xc3\x9f"
         "e.bmp",
         QString::fromUtf8("Größe.bmp")},
        {"\xf0\x9d\x90\x80.png", QString::fromUtf8("\xf0\x9d\x90\x80.png")},
        {"Gr\xf6\xdf"
         "e.bmp",
         QString("Gr") + QChar(0xDCF6) + QChar(0xDCDF) + "e.bmp"},
        {"\xc3", QString(QChar(0xDCC3))},                                         // cut short
        {"\xed\xa0\x80", QString(QChar(0xDCED)) + QChar(0xDCA0) + QChar(0xDC80)}, // a surrogate
        {"\xc0\xaf", QString(QChar(0xDCC0)) + QChar(0xDCAF)},                     // overlong
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.toHex().toStdString());
        EXPECT_EQ(imageio::pathFromLocal(c.bytes), c.text);
        EXPECT_EQ(imageio::localPath(c.text), c.bytes);
    }
}

} // namespace
