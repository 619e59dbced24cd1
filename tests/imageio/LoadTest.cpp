/*
 * Tests imageio::loadPicture and imageio::settleTransparency on files. Each supported kind must
 * decode to known pixels and keep alpha when asked. Damaged, oversized or unsupported files must
 * be refused with a German message that starts with the path, and no pixel may be left as
 * uninitialised heap memory. Files are built in memory by the fixtures' encoders or Qt's writers,
 * sometimes patched byte by byte, then written into a per-test temporary folder by Load::put.
 * Table-driven tests loop under SCOPED_TRACE so one failing kind does not hide the others.
 * Separate tests cover paths that cannot be opened and the sample pieces that ship.
 */
#include "Fixtures.h"
#include "errors/UserFacingError.h"
#include "imageio/facade/PictureLoader.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <future>
#include <iterator>
#include <map>

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

using namespace fixtures;

namespace {

constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
const std::vector<std::uint32_t> kPalette{kRed, kGreen, kBlue, kWhite};

// 5 × 3, odd width so that padded and packed rows are exercised; palette indices.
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
        Bytes row((5 * bits + 7) / 8, 0);
        for (int x = 0; x < 5; ++x) {
            const int bit = x * bits;
            row[bit / 8] |= static_cast<std::uint8_t>(kIndices[y * 5 + x] << (8 - bits - bit % 8));
        }
        rows.push_back(row);
    }
    return rows;
}

std::vector<Bytes> rgbPngRows(const editor::Bitmap& picture, int alphaEvery = 0) {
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

// Columns alternate alpha 255, 0, 128.
// Text that would inflate to far more than the picture, which the decoder has no use for.
QByteArray pngWithCompressedTexts() {
    PngLayout layout{5, 3, PNG_COLOR_TYPE_RGB, 8, false, rgbPngRows(reference())};
    // Sixteen chunks of a mebibyte each, 16 MiB of text stored in chunks that compress to far
    // less.
    layout.compressedTexts = 16;
    return pngFile(layout);
}

QByteArray pngRgba() {
    return pngFile({5, 3, PNG_COLOR_TYPE_RGBA, 8, false, rgbPngRows(reference(), 1)});
}
editor::Bitmap rgbaExpected() {
    // Columns carry alpha 255, 0, 128, 255, 0. Column 2 over white keeps full channels and lifts
    // zero ones to 127, so blue becomes 0x7F7FFF and red 0xFF7F7F.
    return rgbRows({{kRed, kWhite, 0x7F7FFF, kWhite, kWhite},
                    {kGreen, kWhite, 0xFFFFFF, kRed, kWhite},
                    {kBlue, kWhite, 0xFF7F7F, kGreen, kWhite}});
}

QByteArray pngGray(int transparentGray) {
    PngLayout layout{5, 1, PNG_COLOR_TYPE_GRAY, 8, false, {{0, 64, 128, 200, 255}}};
    // With 64 as the transparent grey, the second pixel loads as white and the others keep their
    // grey.
    layout.transparentGray = transparentGray;
    return pngFile(layout);
}

QByteArray pngGrayAlpha() {
    // Grey and alpha pairs: black opaque, black transparent, and black at alpha 128, which over
    // white gives 0x7F7F7F.
    return pngFile({3, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {{0, 255, 0, 0, 0, 128}}});
}

QByteArray pngGray1() {
    // Five pixels use the top five bits of each one-byte row, the same pattern bmp1 stores
    // bottom-up.
    return pngFile({5, 2, PNG_COLOR_TYPE_GRAY, 1, false, {{0b10100000}, {0b01011000}}});
}

QByteArray pngPalette(int bits, bool clearGreen) {
    PngLayout layout{5, 3, PNG_COLOR_TYPE_PALETTE, bits, false, indexRows(bits), kPalette};
    if (clearGreen) {
        // {255, 0} covers indices 0 and 1 only. Green (index 1) becomes transparent, while indices
        // 2 and 3 stay opaque.
        layout.paletteAlpha = {255, 0};
    }
    return pngFile(layout);
}

QByteArray pngRgb16() {
    // Each 16-bit sample repeats its byte, 0xABAB for example. The 8-bit result is 0xAB whether a
    // decoder takes the high byte or scales, since 0xABAB × 255 / 65535 = 0xAB.
    return pngFile({2,
                    1,
                    PNG_COLOR_TYPE_RGB,
                    16,
                    false,
                    {{0xAB, 0xAB, 0x12, 0x12, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x80, 0x34, 0x34}}});
}

editor::Bitmap pattern(int width, int height) {
    editor::Bitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.row(y)[x] = 0xFF000000u | static_cast<std::uint32_t>(x * 25) << 16 |
                                static_cast<std::uint32_t>(y * 25) << 8 |
                                static_cast<std::uint32_t>((x + y) * 12);
        }
    }
    return picture;
}

QByteArray pngInterlaced() {
    // A 9 × 9 picture is large enough that each of the seven Adam7 passes holds pixels.
    return pngFile({9, 9, PNG_COLOR_TYPE_RGB, 8, true, rgbPngRows(pattern(9, 9))});
}

// Two flat 16 × 16 halves, so chroma subsampling never mixes them.
editor::Bitmap twoHalves(std::uint32_t left, std::uint32_t right, int width = 32) {
    editor::Bitmap picture(width, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < width; ++x) {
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

QByteArray jpegGray() {
    Bytes samples;
    for (int i = 0; i < 16 * 16; ++i) {
        // The left 8 columns are 0x40 and the right 8 are 0xC0, matching twoHalves(0x404040,
        // 0xC0C0C0, 16).
        samples.push_back(i % 16 < 8 ? 0x40 : 0xC0);
    }
    return jpegFile({16, 16, 1, samples});
}

// Left half RGB c8 32 28 without black ink, right half 40 % black; CMYK as stored, inverted
// when Adobe's convention applies.
QByteArray jpegCmyk(bool adobe, bool ycck) {
    const std::uint8_t ink[2][4] = {{55, 205, 215, 0}, {0, 0, 0, 55}};
    Bytes samples;
    for (int i = 0; i < 32 * 16; ++i) {
        for (const std::uint8_t value : ink[i % 32 < 16 ? 0 : 1]) {
            // With the Adobe marker every ink is stored as 255 minus itself, so cyan 55 is written
            // as 200 and a decoder must invert it back.
            samples.push_back(adobe ? static_cast<std::uint8_t>(255 - value) : value);
        }
    }
    JpegLayout layout{32, 16, 4, samples};
    layout.adobeMarker = adobe;
    layout.ycck = ycck;
    return jpegFile(layout);
}

// Indices as stored rows: bottom-up, padded to four bytes.
Bytes bmpIndexRows(int bits) {
    Bytes rows;
    // Rows are reversed to bottom-up order and each is padded to four bytes: 4-bit rows grow from
    // 3 to 4 bytes, and 8-bit rows from 5 to 8.
    const std::vector<Bytes> top = indexRows(bits);
    for (auto row = top.rbegin(); row != top.rend(); ++row) {
        Bytes padded = *row;
        padded.resize((padded.size() + 3) / 4 * 4, 0);
        rows.insert(rows.end(), padded.begin(), padded.end());
    }
    return rows;
}

Bytes bmpDirectRows(int bytesPerPixel, bool bottomUp) {
    const editor::Bitmap picture = reference();
    Bytes rows;
    for (int i = 0; i < 3; ++i) {
        // BMP stores blue, green and red in that order. bottomUp chooses whether source row 2 or
        // row 0 goes first.
        const int y = bottomUp ? 2 - i : i;
        for (int x = 0; x < 5; ++x) {
            const auto p = picture.row(y)[x];
            rows.insert(rows.end(),
                        {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 8),
                         static_cast<std::uint8_t>(p >> 16)});
            if (bytesPerPixel == 4) {
                rows.push_back(0); // unused in a plain 32-bit bitmap, not transparency
            }
        }
        // Padding the whole buffer pads just this row, since every earlier row already ends on a
        // multiple of four; 24-bit rows grow from 15 to 16 bytes, and 32-bit rows need none.
        rows.resize((rows.size() + 3) / 4 * 4, 0);
    }
    return rows;
}

QByteArray bmp1() {
    // Bit 1 is white: rows "10100" and "01011", stored bottom-up.
    return bmpFile(5, 2, 1, 0, {kBlack, kWhite}, {0b01011000, 0, 0, 0, 0b10100000, 0, 0, 0});
}
editor::Bitmap onePattern() {
    return rgbRows(
        {{kWhite, kBlack, kWhite, kBlack, kBlack}, {kBlack, kWhite, kBlack, kWhite, kWhite}});
}

// RLE8: encoded and absolute runs; RLE4: a two-colour run alternates its nibbles.
QByteArray bmpRle8() {
    const Bytes data{2, 2, 0, 3, 3, 0, 1, 0, 0, 0, //      bottom row: 2 2 3 0 1
                     5, 1, 0, 0,                   //      middle row: 1 1 1 1 1
                     3, 0, 2, 3, 0, 0, 0, 1};      //      top row: 0 0 0 3 3
    return bmpFile(5, 3, 8, 1, kPalette, data);
}
QByteArray bmpRle4() {
    // A run of five with 0x12 alternates indices 1, 2, 1, 2, 1. Then 0, 0 ends the line and 0, 1
    // ends the picture.
    const Bytes data{5, 0x12, 0, 0, 0, 1};
    return bmpFile(5, 1, 4, 2, kPalette, data);
}

// Run-length pictures that end before their last row: the rows never coded take colour 0.
QByteArray bmpRle8EndingEarly() {
    // One coded bottom row of index 1, then end of picture; the two rows above stay index 0, red.
    return bmpFile(5, 3, 8, 1, kPalette, {5, 1, 0, 0, 0, 1});
}
QByteArray bmpRle4EndingEarly() {
    // The same shape in RLE4: 0x22 repeats index 2, so the bottom row is blue under two red rows.
    return bmpFile(5, 3, 4, 2, kPalette, {5, 0x22, 0, 0, 0, 1});
}
editor::Bitmap redAbove(std::uint32_t bottom) {
    return rgbRows({{kRed, kRed, kRed, kRed, kRed},
                    {kRed, kRed, kRed, kRed, kRed},
                    {bottom, bottom, bottom, bottom, bottom}});
}

QByteArray viaQt(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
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
    return rgbRows({{kRed, kWhite, 0x7F7FFF, kWhite, kRed},
                    {kGreen, kBlue, kWhite, kRed, kGreen},
                    {kBlue, kWhite, kRed, kGreen, kBlue}});
}
editor::Bitmap grayReference() {
    return rgbRows({{0x000000, 0x404040, 0x808080, 0xC8C8C8, 0xFFFFFF}});
}
QImage grayImage() {
    // The same grey values as grayReference, written straight into the 8-bit scanline.
    QImage image(5, 1, QImage::Format_Grayscale8);
    const std::uint8_t values[] = {0, 0x40, 0x80, 0xC8, 0xFF};
    for (int x = 0; x < 5; ++x) {
        image.scanLine(0)[x] = values[x];
    }
    return image;
}

QImage indexedImage() {
    QImage image(5, 3, QImage::Format_Indexed8);
    // The colour table is kPalette with full alpha, so the indices load as reference().
    image.setColorTable({0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            image.scanLine(y)[x] = kIndices[static_cast<std::size_t>(y * 5 + x)];
        }
    }
    return image;
}

// A 32-bit bitmap whose 108-byte header declares an alpha mask: opaque red, a transparent
// pixel, half-transparent blue.
QByteArray bmpAlphaMask() {
    QByteArray bytes;
    const auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes.append(static_cast<char>(value >> (8 * i)));
        }
    };
    const std::uint32_t pixels[] = {0xFFFF0000, 0x00123456, 0x800000FF};
    bytes.append("BM");
    // File size is 14 + 108 + 12 = 134 bytes, and the pixels start at 122.
    put(14 + 108 + 12, 4);
    put(0, 4);
    put(14 + 108, 4);
    put(108, 4); // header size
    put(3, 4);   // width
    put(1, 4);   // height
    put(1, 2);   // planes
    put(32, 2);  // bits per pixel
    put(3, 4);   // bit fields
    put(12, 4);  // image size
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (const std::uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) {
        put(mask, 4);
    }
    put(0x73524742, 4); // sRGB
    // The remaining 48 header bytes are zero.
    bytes.append(QByteArray(36 + 12, '\0'));
    // Each pixel is stored as a little-endian 32-bit word, so 0x800000FF keeps alpha 0x80 in its
    // top byte as the mask declares.
    for (const std::uint32_t p : pixels) {
        put(p, 4);
    }
    return bytes;
}

struct LoadCase {
    const char* name;
    const char* fileName;
    std::function<QByteArray()> file;
    std::function<editor::Bitmap()> expected;
    int tolerance = 0;
};

std::vector<LoadCase> loadCases() {
    // A copy of the function pointer, so rows can name the reference briefly.
    const auto ref = reference;
    // Mixed-case names such as a.PNG and A.JPEG check that extensions match regardless of case.
    // Only the lossy JPEG rows allow a tolerance.
    return {
        {"PNG RGB", "a.png", pngRgb, ref},
        // Vector steps of eight pixels and the rest of the row after them.
        {"PNG RGB wider", "a.png",
         [] {
             return pngFile({37, 2, PNG_COLOR_TYPE_RGB, 8, false, rgbPngRows(pattern(37, 2))});
         },
         [] { return pattern(37, 2); }},
        {"PNG RGBA over white", "a.PNG", pngRgba, rgbaExpected},
        {"PNG grey", "a.png", [] { return pngGray(-1); }, grayReference},
        {"PNG grey tRNS", "a.png", [] { return pngGray(64); },
         [] {
             return rgbRows({{0x000000, kWhite, 0x808080, 0xC8C8C8, 0xFFFFFF}});
         }},
        {"PNG grey+alpha", "a.png", pngGrayAlpha,
         [] {
             return rgbRows({{0x000000, kWhite, 0x7F7F7F}});
         }},
        {"PNG 1-bit grey", "a.png", pngGray1, onePattern},
        {"PNG palette 8-bit", "a.png", [] { return pngPalette(8, false); }, ref},
        {"PNG palette 4-bit tRNS", "a.png", [] { return pngPalette(4, true); },
         referenceGreenClear},
        {"PNG 16-bit", "a.png", pngRgb16,
         [] {
             return rgbRows({{0xAB12FF, 0x008034}});
         }},
        {"PNG interlaced", "a.png", pngInterlaced, [] { return pattern(9, 9); }},
        {"PNG with compressed texts", "a.png", pngWithCompressedTexts, ref},
        {"JPEG baseline", "a.jpg", [] { return jpegRgb(false); },
         [] { return twoHalves(0xC83228, 0x2850C8); }, 6},
        {"JPEG progressive", "A.JPEG", [] { return jpegRgb(true); },
         [] { return twoHalves(0xC83228, 0x2850C8); }, 6},
        {"JPEG grey", "a.jpeg", jpegGray, [] { return twoHalves(0x404040, 0xC0C0C0, 16); }, 4},
        {"JPEG Adobe CMYK", "a.jpg", [] { return jpegCmyk(true, false); },
         [] { return twoHalves(0xC83228, 0xC8C8C8); }, 4},
        {"JPEG Adobe YCCK", "a.jpg", [] { return jpegCmyk(true, true); },
         [] { return twoHalves(0xC83228, 0xC8C8C8); }, 4},
        {"JPEG plain CMYK", "a.jpg", [] { return jpegCmyk(false, false); },
         [] { return twoHalves(0xC83228, 0xC8C8C8); }, 4},
        {"BMP 1-bit", "a.bmp", bmp1, onePattern},
        {"BMP 4-bit", "a.bmp", [] { return bmpFile(5, 3, 4, 0, kPalette, bmpIndexRows(4)); }, ref},
        {"BMP 8-bit", "a.Bmp", [] { return bmpFile(5, 3, 8, 0, kPalette, bmpIndexRows(8)); }, ref},
        {"BMP 24-bit", "a.bmp", [] { return bmpFile(5, 3, 24, 0, {}, bmpDirectRows(3, true)); },
         ref},
        {"BMP 24-bit top-down", "a.bmp",
         [] { return bmpFile(5, -3, 24, 0, {}, bmpDirectRows(3, false)); }, ref},
        {"BMP 32-bit", "a.bmp", [] { return bmpFile(5, 3, 32, 0, {}, bmpDirectRows(4, true)); },
         ref},
        {"BMP 32-bit alpha mask", "a.bmp", bmpAlphaMask,
         [] {
             return rgbRows({{kRed, kWhite, 0x7F7FFF}});
         }},
        {"BMP RLE8", "a.bmp", bmpRle8,
         [] {
             return rgbRows({{kRed, kRed, kRed, kWhite, kWhite},
                             {kGreen, kGreen, kGreen, kGreen, kGreen},
                             {kBlue, kBlue, kWhite, kRed, kGreen}});
         }},
        {"BMP RLE4", "a.bmp", bmpRle4,
         [] {
             return rgbRows({{kGreen, kBlue, kGreen, kBlue, kGreen}});
         }},
        {"BMP RLE8 ending early", "a.bmp", bmpRle8EndingEarly, [] { return redAbove(kGreen); }},
        {"BMP RLE4 ending early", "a.bmp", bmpRle4EndingEarly, [] { return redAbove(kBlue); }},
        {"GIF", "a.gif", [] { return gifFile(5, 3, kPalette, kIndices); }, ref},
        {"GIF transparent", "a.GIF", [] { return gifFile(5, 3, kPalette, kIndices, 1); },
         referenceGreenClear},
        {"ICO with alpha", "a.ico",
         [] { return viaQt(referenceImage(QImage::Format_ARGB32), "ico"); },
         transparentCornerExpected},
        {"TIFF RGB", "a.tif", [] { return viaQt(referenceImage(QImage::Format_RGB32), "tiff"); },
         [] {
             editor::Bitmap picture = reference();
             picture.row(0)[1] = 0xFF123456;
             picture.row(0)[2] = 0xFF0000FF;
             return picture;
         }},
        {"TIFF alpha", "a.tiff",
         [] { return viaQt(referenceImage(QImage::Format_ARGB32), "tiff"); },
         transparentCornerExpected},
        {"TIFF grey", "a.TIF", [] { return viaQt(grayImage(), "tiff"); }, grayReference},
        {"TIFF palette", "a.tif", [] { return viaQt(indexedImage(), "tiff"); }, ref},
    };
}

class Load : public testing::Test {
protected:
    QString path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
    // Writes the bytes under that name in this test's folder and returns the full path for
    // loading.
    QString put(const char* name, const QByteArray& bytes) const {
        const QString file = path(name);
        writeFile(file, bytes);
        return file;
    }

private:
    // Created for each test, and removed with its contents when the fixture is destroyed.
    QTemporaryDir dir_;
};

TEST_F(Load, EveryKindDecodesToItsPixels) {
    for (const LoadCase& c : loadCases()) {
        SCOPED_TRACE(c.name);
        // A refusal becomes a non-fatal failure carrying its message, so the remaining kinds are
        // still checked.
        try {
            const editor::Bitmap picture = imageio::loadPicture(put(c.fileName, c.file()));
            EXPECT_TRUE(samePixels(picture, c.expected(), c.tolerance));
        } catch (const errors::UserFacingError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// Every kind that carries transparency, loaded for a slot: each pixel keeps its alpha, and its
// colour is the one that, composited over white, gives the texture's load.
TEST_F(Load, KindsWithTransparencyKeepItForASlot) {
    using Alphas = std::vector<std::vector<int>>;
    const Alphas greenClear = {
        {255, 0, 255, 255, 255}, {0, 255, 255, 255, 0}, {255, 255, 255, 0, 255}};
    const Alphas corner = {
        {255, 0, 128, 255, 255}, {255, 255, 255, 255, 255}, {255, 255, 255, 255, 255}};
    // Three identical rows, one per picture row, matching the alpha pngRgba writes by column.
    const Alphas rgbaColumns(3, {255, 0, 128, 255, 0});
    const struct {
        const char* name;
        const char* fileName;
        std::function<QByteArray()> file;
        Alphas alpha;
    } cases[] = {
        {"PNG RGBA", "a.png", pngRgba, rgbaColumns},
        {"PNG grey tRNS", "a.png", [] { return pngGray(64); }, {{255, 0, 255, 255, 255}}},
        {"PNG grey+alpha", "a.png", pngGrayAlpha, {{255, 0, 128}}},
        {"PNG palette tRNS", "a.png", [] { return pngPalette(4, true); }, greenClear},
        {"GIF transparent", "a.gif", [] { return gifFile(5, 3, kPalette, kIndices, 1); },
         greenClear},
        {"TIFF alpha", "a.tif", [] { return viaQt(referenceImage(QImage::Format_ARGB32), "tiff"); },
         corner},
        {"ICO with alpha", "a.ico",
         [] { return viaQt(referenceImage(QImage::Format_ARGB32), "ico"); }, corner},
        {"BMP 32-bit alpha mask", "a.bmp", bmpAlphaMask, {{255, 0, 128}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const QString file = put(c.fileName, c.file());
            editor::Bitmap kept = imageio::loadPicture(file, imageio::Transparency::Keep);
            Alphas alpha(std::size_t(kept.height()));
            for (int y = 0; y < kept.height(); ++y) {
                for (int x = 0; x < kept.width(); ++x) {
                    // The top byte of each pixel is its alpha.
                    alpha[std::size_t(y)].push_back(int(kept.row(y)[x] >> 24));
                }
            }
            EXPECT_EQ(alpha, c.alpha);
            // Settling in place over white must give exactly what loadPicture returns by default.
            // That default must therefore equal a Keep load followed by compositing.
            imageio::settleTransparency(kept, imageio::Transparency::OverWhite);
            EXPECT_TRUE(samePixels(kept, imageio::loadPicture(file)));
        } catch (const errors::UserFacingError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// A size patched into a file's header, with the PNG chunk's CRC made right again.
QByteArray pngClaiming(std::uint32_t width, std::uint32_t height) {
    // In a PNG, IHDR data starts at byte 16 after the 8-byte signature and the chunk's length and
    // type. The CRC covers type and data, 4 + 13 = 17 bytes from offset 12, and sits at 12 + 17 =
    // 29.
    QByteArray bytes = pngRgb();
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        bytes[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(bytes.constData() + 12), 17);
    for (int i = 0; i < 4; ++i) {
        bytes[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
    }
    return bytes;
}

QByteArray jpegClaiming(std::uint16_t width, std::uint16_t height) {
    QByteArray bytes = jpegRgb(false);
    // After the SOF0 marker come two length bytes and one precision byte, so height is at +5 and
    // +6 and width at +7 and +8, both big-endian.
    const qsizetype sof = bytes.indexOf("\xFF\xC0");
    bytes[sof + 5] = static_cast<char>(height >> 8);
    bytes[sof + 6] = static_cast<char>(height);
    bytes[sof + 7] = static_cast<char>(width >> 8);
    bytes[sof + 8] = static_cast<char>(width);
    return bytes;
}

QByteArray jpegWithScans(int scans) {
    JpegLayout layout{32, 16, 3, rgbSamples(twoHalves(0x102030, 0x405060))};
    // A positive count replaces any default script with that many single-band scans.
    layout.scanCount = scans;
    return jpegFile(layout);
}

// 64 × 64 files whose pixel data ends early: large enough that the decoder's image comes from
// reused heap memory.
QByteArray bmpCutInItsRows(int bitsPerPixel) {
    // 64 × 64 × 24 / 8 = 12288 bytes are declared, but only the 54 header bytes and 30 pixel bytes
    // are kept.
    const QByteArray whole =
        bmpFile(64, 64, bitsPerPixel, 0, {}, Bytes(64 * 64 * bitsPerPixel / 8, 0x40));
    return whole.left(54 + 30);
}
QByteArray gif64() {
    Bytes indices(64 * 64);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // Indices cycle 0, 1, 2, so index 3 never appears.
        indices[i] = static_cast<std::uint8_t>(i % 3);
    }
    return gifFile(64, 64, kPalette, indices);
}
QImage image64() {
    return referenceImage(QImage::Format_ARGB32).scaled(64, 64);
}
QByteArray cutAt(const QByteArray& bytes, double share) {
    return bytes.left(static_cast<qsizetype>(static_cast<double>(bytes.size()) * share));
}

// The first scan names a spectral band beyond 63, which libjpeg refuses as soon as it starts
// that scan: a file refused for its scan count by that message was judged before any decoding.
QByteArray jpegWithScansFirstBroken(int scans) {
    QByteArray bytes = jpegWithScans(scans);
    const qsizetype sos = bytes.indexOf("\xFF\xDA");
    // The SOS segment holds two length bytes, the component count, then two bytes per component
    // before Ss and Se. For the three-component DC scan, Se sits at sos + 5 + 6 + 1 = sos + 12.
    const int components = static_cast<quint8>(bytes[sos + 4]);
    bytes[sos + 5 + 2 * components + 1] = 64;
    return bytes;
}

// An icon whose directory says 16 x 16 around a PNG whose own header says 12000 x 10000 (with a
// valid header checksum): the PNG's header decides, before anything is decoded.
QByteArray iconAroundAHugePng() {
    QByteArray png = pngRgb();
    const auto putBigEndian = [&png](qsizetype at, quint32 value) {
        for (int i = 0; i < 4; ++i) {
            png[at + i] = static_cast<char>(value >> (24 - 8 * i));
        }
    };
    putBigEndian(16, 12000);
    putBigEndian(20, 10000);
    putBigEndian(29, static_cast<quint32>(
                         crc32(0, reinterpret_cast<const Bytef*>(png.constData()) + 12, 17)));
    // Icon header: reserved zero, type 1, one image.
    QByteArray icon("\0\0\1\0\1\0", 6);
    const char entry[] = {16, 16, 0, 0, 1, 0, 32, 0};
    icon.append(entry, 8);
    // Each directory entry ends with the image size and its offset, 6 + 16 = 22, where the PNG
    // begins.
    for (const quint32 value : {quint32(png.size()), quint32(6 + 16)}) {
        for (int i = 0; i < 4; ++i) {
            icon.append(static_cast<char>(value >> (8 * i)));
        }
    }
    return icon + png;
}

struct BadCase {
    const char* name;
    const char* fileName;
    std::function<QByteArray()> file;
    const char* message; // exact text, or its start when it ends in '#'
};

std::vector<BadCase> badCases() {
    // Keeps the first size bytes; captured by copy in the rows that use it.
    const auto cut = [](QByteArray bytes, qsizetype size) { return bytes.left(size); };
    return {
        {"unknown extension", "stein.xyz", pngRgb, "Unbekannte Bilddateierweiterung (.xyz)"},
        {"extension as typed", "stein.Xyz", pngRgb, "Unbekannte Bilddateierweiterung (.Xyz)"},
        {"no extension", "stein", pngRgb, "Unbekannte Bilddateierweiterung (.)"},
        {"vector kind", "stein.WMF", pngRgb, "Vektorbilder (.WMF) können nicht geladen werden"},
        {"vector kind emf", "stein.emf", pngRgb, "Vektorbilder (.emf) können nicht geladen werden"},
        {"PNG as JPEG", "a.jpg", pngRgb, "JPEG-Fehler #"},
        {"JPEG as PNG", "a.png", [] { return jpegRgb(false); }, "PNG-Bild ist ungültig"},
        {"PNG as BMP", "a.bmp", pngRgb, "Bitmap ist ungültig"},
        {"PNG as GIF", "a.gif", pngRgb, "GIF-Bild ist ungültig"},
        {"PNG as ICO", "a.ico", pngRgb, "Symbol ist ungültig"},
        {"ICO around a huge PNG", "a.ico", iconAroundAHugePng, "Bild ist zu groß (12000x10000)"},
        {"PNG as TIFF", "a.tiff", pngRgb, "TIFF-Bild ist ungültig"},
        {"empty JPEG", "a.jpg", [] { return QByteArray(); }, "JPEG-Fehler #"},
        {"empty PNG", "a.png", [] { return QByteArray(); }, "PNG-Bild ist ungültig"},
        {"empty BMP", "a.bmp", [] { return QByteArray(); }, "Bitmap ist ungültig"},
        {"JPEG cut in its header", "a.jpg", [=] { return cut(jpegRgb(false), 150); },
         "JPEG-Fehler #"},
        {"PNG cut in its header", "a.png", [=] { return cut(pngRgb(), 20); },
         "PNG-Bild ist ungültig"},
        {"PNG cut in its data", "a.png", [=] { return cut(pngInterlaced(), 60); },
         "PNG-Bild ist ungültig"},
        {"BMP cut in its header", "a.bmp", [=] { return cut(bmp1(), 20); }, "Bitmap ist ungültig"},
        {"BMP 24-bit cut in its rows", "a.bmp", [] { return bmpCutInItsRows(24); },
         "Bitmap ist ungültig"},
        {"BMP 32-bit cut in its rows", "a.bmp", [] { return bmpCutInItsRows(32); },
         "Bitmap ist ungültig"},
        {"BMP 1-bit one byte short", "a.bmp", [=] { return cut(bmp1(), bmp1().size() - 1); },
         "Bitmap ist ungültig"},
        {"BMP declaring 16384x4096 without rows", "a.bmp",
         [] { return bmpFile(16384, 4096, 24, 0, {}, Bytes(64)); }, "Bitmap ist ungültig"},
        {"GIF cut in its data", "a.gif", [] { return cutAt(gif64(), 0.6); },
         "GIF-Bild ist ungültig"},
        {"TIFF cut short", "a.tif", [] { return cutAt(viaQt(image64(), "tiff"), 0.6); },
         "TIFF-Bild ist ungültig"},
        {"ICO cut short", "a.ico", [] { return cutAt(viaQt(image64(), "ico"), 0.6); },
         "Symbol ist ungültig"},
        {"PNG bomb", "a.png", [] { return pngClaiming(100000, 100000); },
         "Bild ist zu groß (100000x100000)"},
        {"PNG one side too long", "a.png", [] { return pngClaiming(20000, 1); },
         "Bild ist zu groß (20000x1)"},
        {"JPEG bomb", "a.jpg", [] { return jpegClaiming(65000, 65000); },
         "Bild ist zu groß (65000x65000)"},
        {"BMP too wide", "a.bmp", [] { return bmpFile(20000, 1, 24, 0, {}, Bytes(60000)); },
         "Bild ist zu groß (20000x1)"},
        // Qt's reader refuses this header itself.
        {"BMP bomb", "a.bmp", [] { return bmpFile(100000, 100000, 24, 0, {}, Bytes(64)); },
         "Bitmap ist ungültig"},
        {"GIF bomb", "a.gif", [] { return gifFile(65535, 65535, kPalette, kIndices); },
         "Bild ist zu groß (65535x65535)"},
        {"JPEG with too many scans", "a.jpg", [] { return jpegWithScans(101); },
         "JPEG-Bild hat zu viele Durchgänge (über 100)"},
        {"JPEG with too many scans, refused before decoding", "a.jpg",
         [] { return jpegWithScansFirstBroken(101); },
         "JPEG-Bild hat zu viele Durchgänge (über 100)"},
        {"JPEG at the scan limit with a broken scan", "a.jpg",
         [] { return jpegWithScansFirstBroken(100); }, "JPEG-Fehler #"},
    };
}

void expectMessage(const QString& actual, const char* expected) {
    const QString text = QString::fromUtf8(expected);
    // The '#' stays part of the prefix, so the actual message must carry it at that position.
    if (text.endsWith(QLatin1Char('#'))) {
        EXPECT_TRUE(actual.startsWith(text)) << actual.toStdString();
    } else {
        EXPECT_EQ(actual, text);
    }
}

TEST_F(Load, BadInputIsRefusedWithItsMessage) {
    for (const BadCase& c : badCases()) {
        SCOPED_TRACE(c.name);
        const QString file = put(c.fileName, c.file());
        // The path plus ": " is checked first, and only the text after it is compared with the
        // case.
        const QString message = fixtures::failureOf([&] { imageio::loadPicture(file); });
        // With many slots loading, the message must say which file failed.
        const QString named = file + QStringLiteral(": ");
        EXPECT_TRUE(message.startsWith(named)) << message.toStdString();
        expectMessage(message.mid(named.size()), c.message);
    }
}

// A 1 x 1 grey TIFF with a tag libtiff does not know, which it warns about.
QByteArray tiffWithAnUnknownTag() {
    struct Entry {
        quint16 tag, type;
        quint32 count, value;
    };
    const Entry entries[] = {{256, 3, 1, 1}, {257, 3, 1, 1},  {258, 3, 1, 8}, {259, 3, 1, 1},
                             {262, 3, 1, 1}, {273, 4, 1, 0},  {277, 3, 1, 1}, {278, 3, 1, 1},
                             {279, 4, 1, 1}, {65000, 3, 1, 7}};
    const quint32 count = std::size(entries);
    // The directory takes 2 bytes plus 12 per entry and a 4-byte next-directory offset. With ten
    // entries the pixel byte lands at 8 + 2 + 120 + 4 = 134, which the strip-offset entry is
    // given.
    const quint32 pixelAt = 8 + 2 + count * 12 + 4;
    QByteArray bytes("II*\0\x08\0\0\0", 8);
    const auto put = [&bytes](quint32 value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes.append(static_cast<char>(value >> (8 * i)));
        }
    };
    put(count, 2);
    for (const Entry& e : entries) {
        put(e.tag, 2);
        put(e.type, 2);
        put(e.count, 4);
        put(e.tag == 273 ? pixelAt : e.value, 4);
    }
    put(0, 4);
    // The single 8-bit grey pixel.
    bytes.append('\x80');
    return bytes;
}

// The libraries behind the readers keep their English to themselves.
TEST_F(Load, LibraryWarningsStayOffStandardError) {
    const QString file = put("warnt.tif", tiffWithAnUnknownTag());
    // Captures everything written to standard error until GetCapturedStderr, including output from
    // the libraries behind the readers.
    testing::internal::CaptureStderr();
    const editor::Bitmap picture = imageio::loadPicture(file);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "");
    EXPECT_EQ(picture.width(), 1);
}

// Whatever a decoder makes of data that ends early, no pixel may be left as the heap held it.
TEST_F(Load, NoPixelIsLeftAsMemoryHeldIt) {
    const std::vector<std::pair<const char*, QByteArray>> files{
        {"a.bmp", bmpCutInItsRows(24)},
        {"b.bmp", bmpCutInItsRows(32)},
        {"c.bmp", bmpFile(64, 64, 8, 1, kPalette, {64, 1, 0, 1})},
        {"d.bmp", bmpFile(64, 64, 8, 1, kPalette, {64, 1})}, // no end-of-picture code
        {"e.gif", cutAt(gif64(), 0.6)},
        {"f.tif", cutAt(viaQt(image64(), "tiff"), 0.6)},
        {"g.ico", cutAt(viaQt(image64(), "ico"), 0.6)},
        {"h.jpg", cutAt(jpegFile({64, 64, 3, rgbSamples(pattern(64, 64))}), 0.6)},
        {"i.png",
         cutAt(pngFile({64, 64, PNG_COLOR_TYPE_RGB, 8, true, rgbPngRows(pattern(64, 64))}), 0.6)},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const QString file = put(name, bytes);
        // Poisoned after the file is written, so the load's own allocations are the first to reuse
        // the sentinel-filled memory.
        poisonHeap();
        try {
            EXPECT_TRUE(noSentinelPixel(imageio::loadPicture(file)));
        } catch (const errors::UserFacingError&) {
            // refusing the file is as good
        }
    }
}

// Loads on another thread; a load still blocked after a while is set free by a writer on the
// FIFO, so a fault fails the test instead of hanging it.
editor::Bitmap loadWithoutHanging(const QString& file, const QString& fifo) {
    // std::async keeps the future; get() below rethrows any exception from loadPicture, so
    // refusals reach failureOf.
    auto load = std::async(std::launch::async, [file] { return imageio::loadPicture(file); });
    if (load.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
        ADD_FAILURE() << "the load blocked";
        // A blocked open of the FIFO for reading is a reader, so this non-blocking open for
        // writing succeeds and releases it. Closing at once then gives the reader end of file.
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        ::close(writer);
    }
    return load.get();
}

TEST_F(Load, FileThatCannotBeOpenedNamesPathAndReason) {
    const QString fifo = path("rohr.png");
    // Opening a FIFO for reading blocks until a writer appears, which is why these loads run
    // through loadWithoutHanging.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString folder = path("ordner.png");
    QDir().mkdir(folder);
    // A link to the FIFO and a link to /dev/zero must be judged by their targets, neither of which
    // is a regular file.
    QFile::link(fifo, path("zum-rohr.bmp"));
    QFile::link(QStringLiteral("/dev/zero"), path("null.gif"));
    // The reasons are German, as the rest of the message.
    const std::pair<QString, const char*> cases[] = {
        {path("fehlt.png"), "Datei oder Ordner nicht gefunden"},
        {folder, "Ist ein Ordner"},
        {fifo, "Keine reguläre Datei"},
        {path("zum-rohr.bmp"), "Keine reguläre Datei"},
        {path("null.gif"), "Keine reguläre Datei"},
    };
    for (const auto& [file, reason] : cases) {
        SCOPED_TRACE(file.toStdString());
        // The message must name the path as given and the German reason after it.
        const QString message = fixtures::failureOf([&] { loadWithoutHanging(file, fifo); });
        EXPECT_EQ(message, QStringLiteral("Datei %1 kann nicht geöffnet werden. %2")
                               .arg(file, QString::fromUtf8(reason)));
    }
}

TEST_F(Load, LinkToAPictureLoads) {
    QFile::link(put("a.png", pngRgb()), path("link.png"));
    EXPECT_TRUE(samePixels(imageio::loadPicture(path("link.png")), reference()));
}

TEST_F(Load, UnreadableFileIsRefused) {
    // Root can read a file with no permission bits, so the refusal could not happen.
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads files whatever their mode";
    }
    const QString file = put("gesperrt.png", pngRgb());
    QFile::setPermissions(file, {});
    EXPECT_THROW(imageio::loadPicture(file), errors::UserFacingError);
}

TEST_F(Load, JpegCutInItsDataLoadsWithFill) {
    const editor::Bitmap full = pattern(64, 64);
    const QByteArray bytes = jpegFile({64, 64, 3, rgbSamples(full)});
    const editor::Bitmap picture =
        imageio::loadPicture(put("a.jpg", bytes.left(bytes.size() * 2 / 3)));
    ASSERT_EQ(picture.width(), 64);
    ASSERT_EQ(picture.height(), 64);
    // Only pixel (0, 0), coded first, is checked. Its blue is (0 + 0) × 12 = 0, and it must come
    // within 8 of that.
    EXPECT_NEAR(static_cast<int>(picture.row(0)[0] & 0xFF), static_cast<int>(full.row(0)[0] & 0xFF),
                8);
}

TEST_F(Load, ProgressiveJpegAtTheScanLimitLoads) {
    // At exactly 100 scans the picture must still load, while 101 is refused.
    const editor::Bitmap picture = imageio::loadPicture(put("a.jpg", jpegWithScans(100)));
    EXPECT_TRUE(samePixels(picture, twoHalves(0x102030, 0x405060), 6));
}

} // namespace

namespace {

TEST(Samples, EveryShippedPieceLoads) {
    // The folder is fixed at build time; at least three pieces are expected, each between 16 and
    // 96 pixels a side.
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
    editor::Bitmap row(150, 1, 0x000000);
    const std::map<int, std::uint32_t> transparent = {
        {0, 0x00000000u}, {63, 0x80000000u}, {64, 0x00123456u}, {100, 0x80000000u}, {149, 0u}};
    for (const auto& [x, pixel] : transparent) {
        row.row(0)[x] = pixel;
    }
    imageio::settleTransparency(row, imageio::Transparency::OverWhite);
    for (int x = 0; x < row.width(); ++x) {
        const auto found = transparent.find(x);
        // Alpha 0 gives white whatever the colour, as for 0x00123456. Black at alpha 128 gives 255
        // × 127 / 255 = 127 per channel, 0xFF7F7F7F.
        const std::uint32_t expected = found == transparent.end() ? 0xFF000000u
                                       : found->second >> 24 == 0 ? 0xFFFFFFFFu
                                                                  : 0xFF7F7F7Fu;
        EXPECT_EQ(row.row(0)[x], expected) << "at " << x;
    }
}
