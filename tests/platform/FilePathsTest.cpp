#include "platform/FilePaths.h"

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

} // namespace
