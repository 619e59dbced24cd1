#include "LoadFixture.h"
#include "imageio/facade/PictureLoader.h"

#include <iterator>

namespace fixtures {
namespace {

QImage grayImage() {
    QImage image(5, 1, QImage::Format_Grayscale8);
    const std::uint8_t values[] = {0, 0x40, 0x80, 0xC8, 0xFF};
    for (int x = 0; x < 5; ++x) {
        image.scanLine(0)[x] = values[x];
    }
    return image;
}

QImage indexedImage() {
    QImage image(5, 3, QImage::Format_Indexed8);
    image.setColorTable({0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF});
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            image.scanLine(y)[x] = kIndices[static_cast<std::size_t>(y * 5 + x)];
        }
    }
    return image;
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
    bytes.append('\x80');
    return bytes;
}

const LoadCase kDecoded[] = {
    {"TIFF RGB", "a.tif", [] { return viaQt(referenceImage(QImage::Format_RGB32), "tiff"); },
     [] {
         editor::Bitmap picture = reference();
         picture.row(0)[1] = 0xFF123456;
         picture.row(0)[2] = 0xFF0000FF;
         return picture;
     }},
    {"TIFF alpha", "a.tiff", [] { return viaQt(referenceImage(QImage::Format_ARGB32), "tiff"); },
     transparentCornerExpected},
    {"TIFF grey", "a.TIF", [] { return viaQt(grayImage(), "tiff"); }, grayReference},
    {"TIFF palette", "a.tif", [] { return viaQt(indexedImage(), "tiff"); }, reference},
};
INSTANTIATE_TEST_SUITE_P(Tiff, LoadKind, testing::ValuesIn(kDecoded), caseName<LoadCase>);

const AlphaCase kTransparent[] = {
    {"TIFF alpha",
     "a.tif",
     [] { return viaQt(referenceImage(QImage::Format_ARGB32), "tiff"); },
     {{255, 0, 128, 255, 255}, {255, 255, 255, 255, 255}, {255, 255, 255, 255, 255}}},
};
INSTANTIATE_TEST_SUITE_P(Tiff, SlotTransparency, testing::ValuesIn(kTransparent),
                         caseName<AlphaCase>);

const BadCase kRefused[] = {
    {"PNG as TIFF", "a.tiff", pngRgb, saying("TIFF-Bild ist ungültig")},
    {"TIFF cut short", "a.tif", [] { return cutAt(viaQt(image64(), "tiff"), 0.6); },
     saying("TIFF-Bild ist ungültig")},
};
INSTANTIATE_TEST_SUITE_P(Tiff, BadFile, testing::ValuesIn(kRefused), caseName<BadCase>);

const CutShortCase kCutShort[] = {
    {"TIFF", "f.tif", [] { return cutAt(viaQt(image64(), "tiff"), 0.6); }},
};
INSTANTIATE_TEST_SUITE_P(Tiff, CutShortFile, testing::ValuesIn(kCutShort), caseName<CutShortCase>);

// The libraries behind the readers keep their English to themselves.
TEST_F(Load, LibraryWarningsStayOffStandardError) {
    const QString file = put("warnt.tif", tiffWithAnUnknownTag());
    testing::internal::CaptureStderr();
    const editor::Bitmap picture = imageio::loadPicture(file);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "");
    EXPECT_EQ(picture.width(), 1);
}

} // namespace
} // namespace fixtures
