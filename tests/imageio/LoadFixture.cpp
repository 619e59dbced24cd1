/*
 * Defines the shared reference pictures and file builders declared in LoadFixture.h. The central
 * picture is 5 × 3, built from the four palette colours in a diagonal pattern. The same indices
 * are also packed as PNG rows, and further files come from the fixtures' encoders or from Qt's own
 * writers. Each expected bitmap holds the colours its file should load as, with transparency
 * composited over white. Every builder makes its result fresh on each call, so a test may change
 * what it gets.
 */
#include "LoadFixture.h"

#include <QBuffer>
#include <QImageWriter>

#include <png.h>

namespace fixtures {

const std::vector<std::uint32_t> kPalette{kRed, kGreen, kBlue, kWhite};

// Index i stands for kPalette[i], and each row starts one index later than the row above.
// reference() spells out the same grid in colours.
const Bytes kIndices{0, 1, 2, 3, 0, //
                     1, 2, 3, 0, 1, //
                     2, 3, 0, 1, 2};

editor::Bitmap reference() {
    return rgbRows({{kRed, kGreen, kBlue, kWhite, kRed},
                    {kGreen, kBlue, kWhite, kRed, kGreen},
                    {kBlue, kWhite, kRed, kGreen, kBlue}});
}

// The reference with every green pixel (index 1) turned white: index 1 is transparent.
editor::Bitmap referenceGreenClear() {
    return rgbRows({{kRed, kWhite, kBlue, kWhite, kRed},
                    {kWhite, kBlue, kWhite, kRed, kWhite},
                    {kBlue, kWhite, kRed, kWhite, kBlue}});
}

std::vector<Bytes> indexRows(int bits) {
    std::vector<Bytes> rows;
    for (int y = 0; y < 3; ++y) {
        // Indices are packed high bits first. With 4 bits, a row takes (20 + 7) / 8 = 3 bytes, and
        // pixel 1 lands in the low nibble of byte 0. Bits must be 2, 4 or 8, since indices go up
        // to 3.
        Bytes row((5 * bits + 7) / 8, 0);
        for (int x = 0; x < 5; ++x) {
            const int bit = x * bits;
            row[bit / 8] |= static_cast<std::uint8_t>(kIndices[y * 5 + x] << (8 - bits - bit % 8));
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<Bytes> rgbPngRows(const editor::Bitmap& picture, int alphaEvery) {
    // Any positive alphaEvery adds one alpha byte per pixel, chosen by column as 255, 0, 128
    // repeating; its exact value is not used.
    std::vector<Bytes> rows;
    const Bytes samples = rgbSamples(picture);
    for (int y = 0; y < picture.height(); ++y) {
        Bytes row;
        for (int x = 0; x < picture.width(); ++x) {
            const auto* p = &samples[static_cast<std::size_t>((y * picture.width() + x) * 3)];
            row.insert(row.end(), p, p + 3);
            if (alphaEvery > 0) {
                row.push_back(x % 3 == 0 ? 255 : x % 3 == 1 ? 0 : 128);
            }
        }
        rows.push_back(row);
    }
    return rows;
}

QByteArray pngRgb() {
    return pngFile({5, 3, PNG_COLOR_TYPE_RGB, 8, false, rgbPngRows(reference())});
}

editor::Bitmap pattern(int width, int height) {
    editor::Bitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Channels are x × 25, y × 25 and (x + y) × 12; for example, pixel (2, 1) is
            // 0xFF321924.
            picture.row(y)[x] = 0xFF000000u | static_cast<std::uint32_t>(x * 25) << 16 |
                                static_cast<std::uint32_t>(y * 25) << 8 |
                                static_cast<std::uint32_t>((x + y) * 12);
        }
    }
    return picture;
}

editor::Bitmap twoHalves(std::uint32_t left, std::uint32_t right, int width) {
    editor::Bitmap picture(width, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < width; ++x) {
            // Columns below width / 2 take left. With the default width 32, each half is 16
            // columns wide.
            picture.row(y)[x] = 0xFF000000u | (x < width / 2 ? left : right);
        }
    }
    return picture;
}

QByteArray jpegRgb(bool progressive) {
    JpegLayout layout{32, 16, 3, rgbSamples(twoHalves(0xC83228, 0x2850C8))};
    layout.progressive = progressive;
    return jpegFile(layout);
}

QByteArray bmp1() {
    // Bit 1 is white: rows "10100" and "01011", stored bottom-up.
    return bmpFile(5, 2, 1, 0, {kBlack, kWhite}, {0b01011000, 0, 0, 0, 0b10100000, 0, 0, 0});
}
// The pattern that both bmp1 and the 1-bit grey PNG load as: white where a bit is set.
editor::Bitmap onePattern() {
    return rgbRows(
        {{kWhite, kBlack, kWhite, kBlack, kBlack}, {kBlack, kWhite, kBlack, kWhite, kWhite}});
}

QByteArray viaQt(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer must be open for writing before QImageWriter can use it.
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // Failure is recorded without aborting, and whatever was written is still returned.
    EXPECT_TRUE(writer.write(image)) << writer.errorString().toStdString();
    return bytes;
}

QImage referenceImage(QImage::Format format) {
    QImage image(5, 3, QImage::Format_ARGB32);
    const editor::Bitmap picture = reference();
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            image.setPixel(x, y, picture.row(y)[x]);
        }
    }
    image.setPixel(1, 0, 0x00123456); // fully transparent
    image.setPixel(2, 0, 0x800000FF); // half-transparent blue
    return image.convertToFormat(format);
}
editor::Bitmap transparentCornerExpected() {
    // The half-transparent blue (alpha 128) over white gives 255 × 127 / 255 = 127 for red and
    // green, hence 0x7F7FFF; the fully transparent pixel becomes white.
    return rgbRows({{kRed, kWhite, 0x7F7FFF, kWhite, kRed},
                    {kGreen, kBlue, kWhite, kRed, kGreen},
                    {kBlue, kWhite, kRed, kGreen, kBlue}});
}
editor::Bitmap grayReference() {
    return rgbRows({{0x000000, 0x404040, 0x808080, 0xC8C8C8, 0xFFFFFF}});
}

QImage image64() {
    // Scaled to 64 × 64, enough data that a file cut partway through still leaves a large decoded
    // image.
    return referenceImage(QImage::Format_ARGB32).scaled(64, 64);
}

QByteArray cutAt(const QByteArray& bytes, double share) {
    // The share is taken from the byte count and truncated; 0.6 of 1001 bytes keeps 600.
    return bytes.left(static_cast<qsizetype>(static_cast<double>(bytes.size()) * share));
}

testing::AssertionResult follows(const QString& message, const MessageRule& rule) {
    // A whole rule needs equality; otherwise the message only has to start with the text.
    if (rule.whole ? message == rule.text : message.startsWith(rule.text)) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << '"' << message.toStdString() << "\" is not " << (rule.whole ? "" : "starting with ")
           << '"' << rule.text.toStdString() << '"';
}

} // namespace fixtures
