/*
 * Checks the conversions between the editor's bitmap and QImage: wrapping borrows the bitmap's
 * memory, converting back keeps straight alpha and expands colour tables, null or too-wide images
 * are refused with a message, and a conversion that cannot get memory throws std::bad_alloc in a
 * child whose address space is capped.
 */
#include "imageio/common/QtConversion.h"
#include "Fixtures.h"
#include "errors/UserFacingError.h"

#include <QFile>

#include <cstdlib>
#include <new>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

TEST(QtConversion, WrapSharesTheBitmapsWords) {
    const editor::Bitmap picture = fixtures::rgbRows({{0x123456, 0xABCDEF}, {0x000000, 0xFFFFFF}});
    const QImage image = imageio::toQImage(picture);
    // Same address and 8 bytes per line, two 4-byte pixels with no padding, show the image borrows
    // the bitmap's words; 0xABCDEF reads back opaque.
    EXPECT_EQ(image.constBits(), reinterpret_cast<const uchar*>(picture.data()));
    EXPECT_EQ(image.bytesPerLine(), 8);
    EXPECT_EQ(image.pixel(1, 0), 0xFFABCDEFu);
    EXPECT_TRUE(imageio::toQImage(editor::Bitmap()).isNull());
}

TEST(QtConversion, ImageBecomesBitmapWithStraightAlpha) {
    QImage image(3, 1, QImage::Format_ARGB32);
    // Format_ARGB32 holds straight alpha, so all three words must come back unchanged, the colour
    // under alpha 0 included.
    image.setPixel(0, 0, 0xFF102030);
    image.setPixel(1, 0, 0x00102030);
    image.setPixel(2, 0, 0x80000000);
    const editor::Bitmap picture = imageio::fromQImage(image);
    EXPECT_EQ(std::vector<editor::Bitmap::Pixel>(picture.data(), picture.data() + 3),
              (std::vector<editor::Bitmap::Pixel>{0xFF102030, 0x00102030, 0x80000000}));

    QImage indexed(2, 1, QImage::Format_Indexed8);
    indexed.setColorTable({0xFF0000FF, 0xFFFF0000});
    // Index 1 points at the table's second entry, so the first pixel comes out red and the second
    // blue.
    indexed.scanLine(0)[0] = 1;
    indexed.scanLine(0)[1] = 0;
    EXPECT_TRUE(fixtures::samePixels(imageio::fromQImage(indexed),
                                     fixtures::rgbRows({{0xFF0000, 0x0000FF}})));
}

TEST(QtConversion, NullOrOversizedImageIsRefused) {
    EXPECT_THROW(imageio::fromQImage(QImage()), errors::UserFacingError);
    const QString message =
        fixtures::failureOf([&] { imageio::fromQImage(QImage(20000, 1, QImage::Format_RGB32)); });
    // The message carries the image's size as width x height.
    EXPECT_EQ(message, QStringLiteral("Bild ist zu groß (20000x1)"));
}

// Leaves the child room for small allocations only, then converts: 0 when the conversion reports
// the lack of memory, 1 when it hands back a picture anyway.
[[noreturn]] void convertWithoutRoom(const QImage& image) {
    QFile statm(QStringLiteral("/proc/self/statm"));
    statm.open(QIODevice::ReadOnly);
    // The first field of statm is the process's size in pages; times the page size it is the
    // address space already in use, and the cap adds 32 MiB, less than the 64 MiB the conversion
    // needs.
    const rlim_t mapped = statm.readAll().split(' ').front().toULongLong() *
                          static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    const rlimit room{mapped + (32u << 20), RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &room);
    try {
        imageio::fromQImage(image);
    } catch (const std::bad_alloc&) {
        // _Exit ends the child at once, running no destructors or atexit handlers.
        std::_Exit(0);
    }
    std::_Exit(1);
}

TEST(QtConversion, ConversionWithoutMemoryReportsIt) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer reserves more address space than the limit leaves";
#endif
    QImage indexed(4096, 4096, QImage::Format_Indexed8); // 16 MiB; converted it needs 64 MiB
    indexed.setColorTable({0xFF102030});
    indexed.fill(0);
    // EXPECT_EXIT runs the conversion in a child process, so the address-space cap never reaches
    // the test process.
    EXPECT_EXIT(convertWithoutRoom(indexed), testing::ExitedWithCode(0), "");
}

} // namespace
