#include "Fixtures.h"
#include "errors/UserFacingError.h"
#include "imageio/common/QtConversion.h"
#include "imageio/facade/PictureLoader.h"
#include "imageio/facade/PictureSaver.h"
#include "imageio/files/FileSink.h"
#include "imageio/files/LocalPath.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QTemporaryDir>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>
#include <sys/resource.h>
#include <sys/stat.h>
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

// The bytes Qt's writer made before the bitmap had a writer of its own, at the 100 dpi it
// records without a screen: files written by earlier versions stay byte for byte the same.
QByteArray bmpFromQt(const editor::Bitmap& picture) {
    QImage image = imageio::toQImage(picture);
    image.setDotsPerMeterX(3937);
    image.setDotsPerMeterY(3937);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, "bmp").write(image);
    return bytes;
}

// Every row padding, widths on either side of the packing's vector steps (a step of 32 stops
// while three pixels remain), and a picture larger than the writer's buffer.
TEST_F(Save, BitmapHasTheBytesOfQtsWriter) {
    for (const auto& [width, height] : {std::pair{1, 3},
                                        {2, 2},
                                        {3, 1},
                                        {4, 5},
                                        {19, 2},
                                        {34, 2},
                                        {35, 2},
                                        {50, 1},
                                        {67, 3},
                                        {101, 2},
                                        {700, 600}}) {
        SCOPED_TRACE(testing::Message() << width << "x" << height);
        const editor::Bitmap picture = noisy(width, height);
        imageio::savePicture(picture, path("a.bmp"));
        EXPECT_TRUE(readFile(path("a.bmp")) == bmpFromQt(picture));
    }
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

// Files saved as one step: when the last cannot replace its target, the ones before it are taken
// back, an old file to its old bytes and a new one gone, and nothing is left beside them.
TEST_F(Save, ABatchThatFailsLeavesEveryTargetAsItWas) {
    imageio::savePicture(noisy(4, 4), path("old.png"));
    {
        imageio::SaveBatch batch;
        imageio::savePictureInto(noisy(6, 2), path("old.png"), batch);
        imageio::savePictureInto(noisy(6, 2), path("new.png"), batch);
        imageio::savePictureInto(noisy(6, 2), path("last.png"), batch);
        // The last name turns into a folder that is not empty after its file was prepared.
        ASSERT_TRUE(QDir(dir_.path()).mkpath("last.png/inside"));
        EXPECT_THROW(batch.commit(), errors::UserFacingError);
    }
    EXPECT_TRUE(samePixels(imageio::loadPicture(path("old.png")), noisy(4, 4)));
    EXPECT_EQ(entries(), (QStringList{"last.png", "old.png"}));

    imageio::SaveBatch batch;
    imageio::savePictureInto(noisy(6, 2), path("old.png"), batch);
    imageio::savePictureInto(noisy(3, 3), path("new.png"), batch);
    batch.commit();
    EXPECT_TRUE(samePixels(imageio::loadPicture(path("old.png")), noisy(6, 2)));
    EXPECT_TRUE(samePixels(imageio::loadPicture(path("new.png")), noisy(3, 3)));
    EXPECT_EQ(entries(), (QStringList{"last.png", "new.png", "old.png"}));
}

TEST_F(Save, OtherExtensionsWriteNothing) {
    for (const char* name : {"a.gif", "a", "a.jpe", "a.png.txt"}) {
        SCOPED_TRACE(name);
        const QString file = path(QString::fromUtf8(name));
        const QString message =
            fixtures::failureOf([&] { imageio::savePicture(noisy(2, 2), file); });
        EXPECT_TRUE(message.startsWith(QStringLiteral("Unbekannte Dateierweiterung (.")));
        EXPECT_TRUE(message.endsWith(QStringLiteral("): gespeichert werden .bmp, .jpg und .png")));
    }
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(Save, EmptyPictureIsRefused) {
    EXPECT_THROW(imageio::savePicture(editor::Bitmap(), path("a.png")), errors::UserFacingError);
    EXPECT_TRUE(entries().isEmpty());
}

TEST_F(Save, FileThatCannotBeCreatedNamesPathAndReason) {
    writeFile(path("datei"), "x");
    const QString file = path("datei/a.png"); // the parent folder is a file
    const QString message = fixtures::failureOf([&] { imageio::savePicture(noisy(2, 2), file); });
    const QString start = QStringLiteral("Datei \"%1\" kann nicht erstellt werden. ").arg(file);
    EXPECT_TRUE(message.startsWith(start)) << message.toStdString();
    EXPECT_GT(message.size(), start.size()) << "no reason given";
}

// A write that fails half way (here: the process may not write files larger than 4 KiB, which
// binds root too, and fails like a full disk) leaves the old file as it was, no temporary behind,
// and names the system's reason. The picture is large enough that the encoders write while they
// still encode.
TEST_F(Save, FailedWriteKeepsTheOldFileAndTheReason) {
    const QByteArray old = "altes Bild";
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    for (const char* name : {"a.png", "a.bmp", "a.jpg"}) {
        SCOPED_TRACE(name);
        const QString file = path(QString::fromUtf8(name));
        writeFile(file, old);
        setrlimit(RLIMIT_FSIZE, &small);
        const QString message =
            fixtures::failureOf([&] { imageio::savePicture(noisy(1024, 1024), file); });
        setrlimit(RLIMIT_FSIZE, &saved);
        EXPECT_TRUE(message.endsWith(QStringLiteral(". Datei ist zu groß")))
            << message.toStdString();
        EXPECT_EQ(readFile(file), old);
        QFile::remove(file);
        EXPECT_TRUE(entries().isEmpty()) << entries().join(u' ').toStdString();
    }
    std::signal(SIGXFSZ, previousHandler);
}

// A save never turns what is not a regular file into one: the name is refused, named in the
// message, and what it names is left as it was. A link to a regular file is written through.
TEST_F(Save, OnlyARegularFileIsReplaced) {
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("fifo.png")).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir_.path()).mkdir("ordner.png"));
    ASSERT_TRUE(QFile::link(path("fifo.png"), path("zur-fifo.png")));
    ASSERT_TRUE(QFile::link("/dev/null", path("geraet.png")));
    ASSERT_TRUE(QFile::link(path("fehlt.png"), path("ins-leere.png")));
    for (const QString name :
         {"fifo.png", "ordner.png", "zur-fifo.png", "geraet.png", "ins-leere.png"}) {
        SCOPED_TRACE(name.toStdString());
        struct stat before {};
        ASSERT_EQ(::lstat(QFile::encodeName(path(name)).constData(), &before), 0);
        const QString message =
            fixtures::failureOf([&] { imageio::savePicture(noisy(4, 4), path(name)); });
        EXPECT_TRUE(message.contains(QStringLiteral("\"%1\"").arg(path(name))))
            << message.toStdString();
        EXPECT_TRUE(message.contains("keine reguläre Datei")) << message.toStdString();
        struct stat after {};
        ASSERT_EQ(::lstat(QFile::encodeName(path(name)).constData(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_ino, before.st_ino);
    }
    EXPECT_FALSE(QFile::exists(path("fehlt.png")));

    writeFile(path("echt.png"), "alt");
    ASSERT_TRUE(QFile::link(path("echt.png"), path("verweis.png")));
    imageio::savePicture(blocks(), path("verweis.png"));
    EXPECT_EQ(QFileInfo(path("verweis.png")).symLinkTarget(), path("echt.png"));
    EXPECT_TRUE(blockCentresMatch(imageio::loadPicture(path("echt.png"))));
    EXPECT_EQ(entries().filter(".tmp").size(), 0);
}

// Names that are not UTF-8 keep their bytes from the text they are carried in to the file.
TEST_F(Save, NameThatIsNotUtf8KeepsItsBytes) {
    const QByteArray name = QFile::encodeName(dir_.path()) + "/Gr\xf6\xdf"
                                                             "e\xff\xfe.bmp";
    const QString path = imageio::pathFromLocal(name);
    EXPECT_EQ(imageio::localPath(path), name);
    imageio::savePicture(blocks(), path);
    struct stat info {};
    EXPECT_EQ(::stat(name.constData(), &info), 0) << "written under other bytes";
    EXPECT_TRUE(imageio::pathExists(path));
    EXPECT_TRUE(blockCentresMatch(imageio::loadPicture(path)));
}

constexpr uid_t kNobody = 65534;

// Exit codes of a save run as an ordinary user in a child process.
enum SaveOutcome { kWritten = 0, kRefused = 1, kWrongResult = 2, kNoOrdinaryUser = 3 };

// Root writes into any folder, so the child takes an ordinary user's rights first. The outcome
// is checked in the child: a death test may run it on a fresh copy of the fixture.
[[noreturn]] void saveAsOrdinaryUser(const QString& folder, const QString& file,
                                     const QByteArray& old) {
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) {
        std::_Exit(kNoOrdinaryUser);
    }
    const QStringList before = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    try {
        imageio::savePicture(blocks(), file);
    } catch (const errors::UserFacingError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        const bool untouched = QDir(folder).entryList(QDir::Files | QDir::Hidden) == before &&
                               (old.isNull() || readFile(file) == old);
        std::_Exit(untouched ? kRefused : kWrongResult);
    }
    std::_Exit(blockCentresMatch(imageio::loadPicture(file)) ? kWritten : kWrongResult);
}

// A folder the user may not write: an existing writable file is written in place, a read-only
// file and a new file are refused with the old file kept.
TEST_F(Save, ReadOnlyFolderWritesOnlyAWritableFileInPlace) {
    struct Case {
        const char* name;
        QFile::Permissions filePermissions; // none: no file yet
        SaveOutcome outcome;
    };
    const auto all = [](QFile::Permission user, QFile::Permission others) {
        return QFile::Permissions(user) | QFile::Permissions(others);
    };
    const Case cases[] = {
        {"beschreibbar.jpg",
         all(QFile::WriteOwner, QFile::WriteOther) | QFile::ReadOwner | QFile::ReadOther, kWritten},
        {"schreibgeschuetzt.jpg", all(QFile::ReadOwner, QFile::ReadOther), kRefused},
        {"neu.jpg", {}, kRefused},
    };
    const QFile::Permissions readOnlyFolder =
        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = path(QString::fromUtf8(c.name));
        const QByteArray old = c.filePermissions ? QByteArray("altes Bild") : QByteArray();
        if (!old.isNull()) {
            writeFile(file, old);
            QFile::setPermissions(file, c.filePermissions);
        }
        QFile::setPermissions(dir_.path(), readOnlyFolder);
        EXPECT_EXIT(saveAsOrdinaryUser(dir_.path(), file, old), testing::ExitedWithCode(c.outcome),
                    c.outcome == kRefused ? "kann nicht erstellt werden" : "");
        QFile::setPermissions(dir_.path(), readOnlyFolder | QFile::WriteOwner);
    }
}

} // namespace
