#include "Fixtures.h"
#include "imageio/PictureLoader.h"
#include "imageio/PictureSaver.h"
#include "imageio/PlatformError.h"

#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>

#include <jpeglib.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace fixtures;

namespace {

// Every pixel differs from its neighbours, so swapped channels or rows show.
editor::Bitmap noisy(int width, int height) {
    editor::Bitmap picture(width, height);
    std::uint32_t state = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state = state * 1103515245u + 12345u;
            picture.row(y)[x] = 0xFF000000u | (state >> 8 & 0xFFFFFF);
        }
    }
    return picture;
}

// Flat 16 × 16 blocks; JPEG keeps their centres close (chroma smoothing blends their edges).
const std::uint32_t kBlockColors[] = {0xC83228, 0x2850C8, 0x30A040, 0xF0E0D0};

testing::AssertionResult blockCentresMatch(const editor::Bitmap& picture) {
    if (picture.width() != 32 || picture.height() != 32) {
        return testing::AssertionFailure() << "size " << picture.width() << "x" << picture.height();
    }
    editor::Bitmap centres(2, 2);
    editor::Bitmap expected(2, 2);
    for (int i = 0; i < 4; ++i) {
        centres.row(i / 2)[i % 2] = picture.row(i / 2 * 16 + 8)[i % 2 * 16 + 8];
        expected.row(i / 2)[i % 2] = 0xFF000000u | kBlockColors[i];
    }
    return samePixels(centres, expected, 6);
}

editor::Bitmap blocks() {
    editor::Bitmap picture(32, 32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            picture.row(y)[x] = 0xFF000000u | kBlockColors[(y / 16) * 2 + x / 16];
        }
    }
    return picture;
}

class Save : public testing::Test {
protected:
    QString path(const QString& name) const { return dir_.filePath(name); }
    QStringList entries() const {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir_;
};

TEST_F(Save, EachKindRoundTripsWhateverTheCaseOfItsExtension) {
    struct Case {
        const char* name;
        QByteArray magic;
        bool lossy;
    };
    const Case cases[] = {
        {"a.bmp", "BM", false},       {"b.BMP", "BM", false},       {"c.png", "\x89PNG", false},
        {"d.Png", "\x89PNG", false},  {"e.jpg", "\xFF\xD8", true},  {"f.JPG", "\xFF\xD8", true},
        {"g.jpeg", "\xFF\xD8", true}, {"h.JPEG", "\xFF\xD8", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const editor::Bitmap picture = c.lossy ? blocks() : noisy(37, 23);
        const QString file = path(QString::fromUtf8(c.name));
        imageio::savePicture(picture, file);
        EXPECT_TRUE(readFile(file).startsWith(c.magic));
        const editor::Bitmap loaded = imageio::loadPicture(file);
        EXPECT_TRUE(c.lossy ? blockCentresMatch(loaded) : samePixels(loaded, picture));
    }
}

TEST_F(Save, BitmapIsAPlain24BitFile) {
    imageio::savePicture(noisy(5, 3), path("a.bmp"));
    const QByteArray bytes = readFile(path("a.bmp"));
    EXPECT_EQ(bytes.size(), 54 + 16 * 3); // rows of 15 bytes padded to 16
    EXPECT_EQ(bytes[28], 24);
    EXPECT_EQ(bytes[30], 0); // no compression
}

TEST_F(Save, JpegIsBaselineQuality90WithThreeComponents) {
    imageio::savePicture(blocks(), path("a.jpg"));
    const QByteArray bytes = readFile(path("a.jpg"));
    jpeg_decompress_struct cinfo{};
    jpeg_error_mgr errors{};
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.constData()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    EXPECT_FALSE(cinfo.progressive_mode);
    EXPECT_EQ(cinfo.num_components, 3);
    EXPECT_EQ(cinfo.jpeg_color_space, JCS_YCbCr);
    EXPECT_EQ(cinfo.quant_tbl_ptrs[0]->quantval[0], 3); // 16 scaled to 20 % for quality 90
    EXPECT_TRUE(bytes.contains("\xFF\xC0"));            // baseline frame
    jpeg_destroy_decompress(&cinfo);
}

TEST_F(Save, OverwritesAnExistingFile) {
    imageio::savePicture(noisy(4, 4), path("a.png"));
    imageio::savePicture(noisy(6, 2), path("a.png"));
    EXPECT_TRUE(samePixels(imageio::loadPicture(path("a.png")), noisy(6, 2)));
    EXPECT_EQ(entries(), QStringList{"a.png"});
}

TEST_F(Save, OtherExtensionsWriteNothing) {
    for (const char* name : {"a.gif", "a", "a.jpe", "a.png.txt"}) {
        SCOPED_TRACE(name);
        const QString file = path(QString::fromUtf8(name));
        try {
            imageio::savePicture(noisy(2, 2), file);
            ADD_FAILURE() << "saved";
        } catch (const imageio::PlatformError& e) {
            EXPECT_TRUE(e.message().startsWith(QStringLiteral("Unbekannte Dateierweiterung (.")));
            EXPECT_TRUE(
                e.message().endsWith(QStringLiteral("): gespeichert werden .bmp, .jpg und .png")));
        }
    }
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(Save, EmptyPictureIsRefused) {
    EXPECT_THROW(imageio::savePicture(editor::Bitmap(), path("a.png")), imageio::PlatformError);
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(Save, FileThatCannotBeCreatedNamesPathAndReason) {
    writeFile(path("datei"), "x");
    const QString file = path("datei/a.png"); // the parent folder is a file
    try {
        imageio::savePicture(noisy(2, 2), file);
        ADD_FAILURE() << "saved";
    } catch (const imageio::PlatformError& e) {
        const QString start = QStringLiteral("Datei \"%1\" kann nicht erstellt werden. ").arg(file);
        EXPECT_TRUE(e.message().startsWith(start)) << e.what();
        EXPECT_GT(e.message().size(), start.size()) << "no reason given";
    }
}

// A write that fails half way (here: the process may not write files larger than 4 KiB, which
// binds root too) leaves the old file as it was and no temporary behind.
TEST_F(Save, FailedWriteKeepsTheOldFile) {
    const QByteArray old = "altes Bild";
    writeFile(path("a.png"), old);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(imageio::savePicture(noisy(256, 256), path("a.png")), imageio::PlatformError);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(readFile(path("a.png")), old);
    EXPECT_EQ(entries(), QStringList{"a.png"});
}

TEST_F(Save, ReadOnlyFolderKeepsTheOldFile) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders; FailedWriteKeepsTheOldFile covers it";
    }
    const QByteArray old = "altes Bild";
    writeFile(path("a.jpg"), old);
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_THROW(imageio::savePicture(blocks(), path("a.jpg")), imageio::PlatformError);
    QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(readFile(path("a.jpg")), old);
    EXPECT_EQ(entries(), QStringList{"a.jpg"});
}

} // namespace
