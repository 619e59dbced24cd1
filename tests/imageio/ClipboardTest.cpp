/*
 * Round-trips pictures through the system clipboard and checks what the clipboard reader returns
 * for each kind of offer. The offers are a picture the program copied itself, plain text, a Qt
 * image with alpha, and encoded PNG or BMP data placed there as another program would.
 * Transparency survives only when Transparency::Keep is asked for; otherwise it is composited over
 * white. The size tests lower Qt's allocation limit around each read and expect the reader's own
 * size limit and the file-loading messages to decide instead.
 */
#include "platform/Clipboard.h"
#include "Fixtures.h"
#include "errors/UserFacingError.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QMimeData>

#include <png.h>

namespace {

TEST(Clipboard, PictureComesBackUnchanged) {
    const editor::Bitmap picture =
        fixtures::rgbRows({{0x123456, 0xABCDEF, 0x000000}, {0xFFFFFF, 0x7F7F7F, 0x010203}});
    // The copy and the read use the same process-wide clipboard, so every pixel must survive both
    // directions with no tolerance at all.
    imageio::copyToClipboard(picture);
    EXPECT_TRUE(fixtures::samePixels(imageio::pictureFromClipboard(), picture));
}

TEST(Clipboard, TextOnlyIsRefused) {
    QGuiApplication::clipboard()->setText(QStringLiteral("Stein"));
    // failureOf records a failure if the read returns instead of throwing, and hands back the
    // German text of the refusal for comparison.
    const QString message = fixtures::failureOf([&] { imageio::pictureFromClipboard(); });
    EXPECT_EQ(message, QStringLiteral("Format der Zwischenablage wird nicht unterstützt"));
}

// Another program's picture, offered as encoded data of one kind.
void offer(const char* mimeType, const QByteArray& bytes) {
    // setMimeData gives the clipboard ownership of the QMimeData, so it is created with new and
    // never deleted here; each offer replaces the previous one.
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(mimeType), bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

// Half-transparent blue, as a picture and as PNG data: kept for a slot, over white for the
// texture.
TEST(Clipboard, PictureWithAlphaKeepsItOnlyWhenAsked) {
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, 0xFF102030);
    image.setPixel(1, 0, 0x800000FF);
    QGuiApplication::clipboard()->setImage(image);
    const editor::Bitmap kept = imageio::pictureFromClipboard(imageio::Transparency::Keep);
    EXPECT_EQ(kept.row(0)[0], 0xFF102030u);
    EXPECT_EQ(kept.row(0)[1], 0x800000FFu);
    EXPECT_TRUE(fixtures::samePixels(imageio::pictureFromClipboard(),
                                     fixtures::rgbRows({{0x102030, 0x7F7FFF}})));

    // Pixel 1 is stored as 0x00, 0x00, 0xFF, 0x80, which is blue at alpha 128. Over white, red and
    // green become 255 × 127 / 255 = 127, giving 0xFF7F7FFF, while blue stays at 255.
    const fixtures::Bytes row{0x10, 0x20, 0x30, 0xFF, 0x00, 0x00, 0xFF, 0x80};
    offer("image/png", fixtures::pngFile({2, 1, PNG_COLOR_TYPE_RGBA, 8, false, {row}}));
    EXPECT_EQ(imageio::pictureFromClipboard(imageio::Transparency::Keep).row(0)[1], 0x800000FFu);
    EXPECT_EQ(imageio::pictureFromClipboard().row(0)[1], 0xFF7F7FFFu);
}

QByteArray flatPng(int width, int height) {
    // Every sample is 0x80, so any pixel of the decoded picture must read 0xFF808080.
    const fixtures::Bytes row(static_cast<std::size_t>(width) * 3, 0x80);
    return fixtures::pngFile({width, height, PNG_COLOR_TYPE_RGB, 8, false,
                              std::vector<fixtures::Bytes>(static_cast<std::size_t>(height), row)});
}

QByteArray flatBmp(int width, int height) {
    // BMP rows are padded to a multiple of four bytes. For width 5, 15 bytes become (15 + 3) / 4 *
    // 4 = 16; 1024 × 3 = 3072 needs no padding.
    const int stride = (width * 3 + 3) / 4 * 4;
    return fixtures::bmpFile(width, height, 24, 0, {},
                             fixtures::Bytes(static_cast<std::size_t>(stride) * height, 0x80));
}

// Qt's process-wide ceiling for decoded images, here lowered to 1 MiB as a stand-in for its
// default, which is far below the program's own limit; the clipboard must not be bound by it.
TEST(Clipboard, OfferedPicturesWithinTheSizeLimitComeThrough) {
    const int savedLimit = QImageReader::allocationLimit();
    for (const char* mimeType : {"image/png", "image/bmp"}) {
        SCOPED_TRACE(mimeType);
        // A 1024 × 512 picture at four bytes per pixel needs 2 MiB, twice this ceiling, so Qt
        // alone would refuse both offers.
        QImageReader::setAllocationLimit(1);
        offer(mimeType,
              mimeType == QByteArray("image/png") ? flatPng(1024, 512) : flatBmp(1024, 512));
        try {
            const editor::Bitmap picture = imageio::pictureFromClipboard();
            EXPECT_EQ(picture.width(), 1024);
            EXPECT_EQ(picture.height(), 512);
            EXPECT_EQ(picture.row(511)[1023], 0xFF808080u);
        } catch (const errors::UserFacingError& e) {
            ADD_FAILURE() << e.what();
        }
    }
    // Restored so that later tests run under the usual ceiling.
    QImageReader::setAllocationLimit(savedLimit);
}

TEST(Clipboard, OfferedBadPicturesGetTheFileMessages) {
    struct Case {
        const char* mimeType;
        QByteArray bytes;
        const char* message;
    };
    // Each case expects exactly the message a file of that kind would give. 20000 exceeds the side
    // limit, the 8 × 8 PNG is cut to 60 bytes, and the 64 × 64 BMP keeps only its 54-byte headers
    // plus 30 pixel bytes.
    const Case cases[] = {
        {"image/png", flatPng(20000, 1), "Bild ist zu groß (20000x1)"},
        {"image/png", flatPng(8, 8).left(60), "PNG-Bild ist ungültig"},
        {"image/bmp", flatBmp(64, 64).left(54 + 30), "Bitmap ist ungültig"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        offer(c.mimeType, c.bytes);
        const QString message = fixtures::failureOf([&] { imageio::pictureFromClipboard(); });
        EXPECT_EQ(message, QString::fromUtf8(c.message));
    }
}

} // namespace
