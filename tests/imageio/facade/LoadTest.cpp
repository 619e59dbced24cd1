#include "LoadFixture.h"
#include "errors/UserFacingError.h"
#include "imageio/facade/PictureLoader.h"

#include <QDir>
#include <QFile>

#include <chrono>
#include <future>
#include <map>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace fixtures;

// The rows of these tests sit with the format they load, in the codecs' folders.
namespace fixtures {

TEST_P(LoadKind, DecodesToItsPixels) {
    const LoadCase& c = GetParam();
    try {
        const editor::Bitmap picture = imageio::loadPicture(put(c.fileName, c.file()));
        EXPECT_TRUE(samePixels(picture, c.expected(), c.tolerance));
    } catch (const errors::UserFacingError& e) {
        ADD_FAILURE() << e.what();
    }
}

// Each pixel keeps its alpha for a slot, and its colour is the one that, composited over white,
// gives the texture's load.
TEST_P(SlotTransparency, KeepsItForASlot) {
    const AlphaCase& c = GetParam();
    try {
        const QString file = put(c.fileName, c.file());
        editor::Bitmap kept = imageio::loadPicture(file, imageio::Transparency::Keep);
        AlphaCase::Alphas alpha(std::size_t(kept.height()));
        for (int y = 0; y < kept.height(); ++y) {
            for (int x = 0; x < kept.width(); ++x) {
                alpha[std::size_t(y)].push_back(int(kept.row(y)[x] >> 24));
            }
        }
        EXPECT_EQ(alpha, c.alpha);
        imageio::settleTransparency(kept, imageio::Transparency::OverWhite);
        EXPECT_TRUE(samePixels(kept, imageio::loadPicture(file)));
    } catch (const errors::UserFacingError& e) {
        ADD_FAILURE() << e.what();
    }
}

TEST_P(BadFile, IsRefusedWithItsMessage) {
    const BadCase& c = GetParam();
    const QString file = put(c.fileName, c.file());
    const QString message = fixtures::failureOf([&] { imageio::loadPicture(file); });
    // With many slots loading, the message must say which file failed.
    const QString named = file + QStringLiteral(": ");
    EXPECT_TRUE(message.startsWith(named)) << message.toStdString();
    EXPECT_TRUE(follows(message.mid(named.size()), c.message));
}

// Whatever a decoder makes of data that ends early, no pixel may be left as the heap held it.
TEST_P(CutShortFile, LeavesNoPixelAsMemoryHeldIt) {
    const CutShortCase& c = GetParam();
    const QString file = put(c.fileName, c.file());
    poisonHeap();
    try {
        EXPECT_TRUE(noSentinelPixel(imageio::loadPicture(file)));
    } catch (const errors::UserFacingError&) {
        // refusing the file is as good
    }
}

const BadCase kNameCases[] = {
    {"unknown extension", "stein.xyz", pngRgb, saying("Unbekannte Bilddateierweiterung (.xyz)")},
    {"extension as typed", "stein.Xyz", pngRgb, saying("Unbekannte Bilddateierweiterung (.Xyz)")},
    {"no extension", "stein", pngRgb, saying("Unbekannte Bilddateierweiterung (.)")},
    {"vector kind", "stein.WMF", pngRgb, saying("Vektorbilder (.WMF) können nicht geladen werden")},
    {"vector kind emf", "stein.emf", pngRgb,
     saying("Vektorbilder (.emf) können nicht geladen werden")},
};
INSTANTIATE_TEST_SUITE_P(Name, BadFile, testing::ValuesIn(kNameCases), caseName<BadCase>);

} // namespace fixtures

namespace {

// Loads on another thread; a load still blocked after a while is set free by a writer on the
// FIFO, so a fault fails the test instead of hanging it.
editor::Bitmap loadWithoutHanging(const QString& file, const QString& fifo) {
    auto load = std::async(std::launch::async, [file] { return imageio::loadPicture(file); });
    if (load.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        ADD_FAILURE() << "the load blocked";
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        ::close(writer);
    }
    return load.get();
}

// A file that cannot be opened, by its name in the test's folder, and the reason given.
struct Unopenable {
    const char* name;
    const char* fileName;
    const char* reason;
};

class UnopenableFile : public Load, public testing::WithParamInterface<Unopenable> {};

TEST_P(UnopenableFile, NamesPathAndReason) {
    const QString fifo = path("rohr.png");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QDir().mkdir(path("ordner.png"));
    QFile::link(fifo, path("zum-rohr.bmp"));
    QFile::link(QStringLiteral("/dev/zero"), path("null.gif"));
    const QString file = path(GetParam().fileName);
    const QString message = fixtures::failureOf([&] { loadWithoutHanging(file, fifo); });
    EXPECT_EQ(message, QStringLiteral("Datei %1 kann nicht geöffnet werden. %2")
                           .arg(file, QString::fromUtf8(GetParam().reason)));
}

// The reasons are German, as the rest of the message.
const Unopenable kUnopenable[] = {
    {"missing", "fehlt.png", "Datei oder Ordner nicht gefunden"},
    {"folder", "ordner.png", "Ist ein Ordner"},
    {"fifo", "rohr.png", "Keine reguläre Datei"},
    {"link_to_a_fifo", "zum-rohr.bmp", "Keine reguläre Datei"},
    {"link_to_a_device", "null.gif", "Keine reguläre Datei"},
};
INSTANTIATE_TEST_SUITE_P(Load, UnopenableFile, testing::ValuesIn(kUnopenable),
                         caseName<Unopenable>);

TEST_F(Load, LinkToAPictureLoads) {
    QFile::link(put("a.png", pngRgb()), path("link.png"));
    EXPECT_TRUE(samePixels(imageio::loadPicture(path("link.png")), reference()));
}

TEST_F(Load, UnreadableFileIsRefused) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads files whatever their mode";
    }
    const QString file = put("gesperrt.png", pngRgb());
    QFile::setPermissions(file, {});
    EXPECT_THROW(imageio::loadPicture(file), errors::UserFacingError);
}

TEST(Samples, EveryShippedPieceLoads) {
    const QDir samples(QStringLiteral(TESSARIUM_SAMPLES_DIR));
    const QStringList names = samples.entryList({"*.png", "*.bmp", "*.jpg"}, QDir::Files);
    EXPECT_GE(names.size(), 3);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const editor::Bitmap piece = imageio::loadPicture(samples.filePath(name));
        EXPECT_GE(std::min(piece.width(), piece.height()), 16);
        EXPECT_LE(std::max(piece.width(), piece.height()), 96);
    }
}

} // namespace

// Flattening goes by runs of pixels: a partly transparent pixel at the start, inside or at the
// end of a run, or in the rest after the last run, is flattened, and nothing else changes.
TEST(SettleTransparency, FlattensOnlyTheTransparentPixelsOfALongRow) {
    editor::Bitmap row(150, 1, editor::rgb(0x000000));
    const std::map<int, std::uint32_t> transparent = {
        {0, 0x00000000u}, {63, 0x80000000u}, {64, 0x00123456u}, {100, 0x80000000u}, {149, 0u}};
    for (const auto& [x, pixel] : transparent) {
        row.row(0)[x] = pixel;
    }
    imageio::settleTransparency(row, imageio::Transparency::OverWhite);
    for (int x = 0; x < row.width(); ++x) {
        const auto found = transparent.find(x);
        const std::uint32_t expected = found == transparent.end() ? 0xFF000000u
                                       : found->second >> 24 == 0 ? 0xFFFFFFFFu
                                                                  : 0xFF7F7F7Fu;
        EXPECT_EQ(row.row(0)[x], expected) << "at " << x;
    }
}
