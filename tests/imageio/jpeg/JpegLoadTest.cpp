#include "LoadFixture.h"
#include "imageio/facade/PictureLoader.h"

namespace fixtures {
namespace {

QByteArray jpegGray() {
    Bytes samples;
    for (int i = 0; i < 16 * 16; ++i) {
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
            samples.push_back(adobe ? static_cast<std::uint8_t>(255 - value) : value);
        }
    }
    JpegLayout layout{32, 16, 4, samples};
    layout.adobeMarker = adobe;
    layout.ycck = ycck;
    return jpegFile(layout);
}

QByteArray jpegClaiming(std::uint16_t width, std::uint16_t height) {
    QByteArray bytes = jpegRgb(false);
    const qsizetype sof = bytes.indexOf("\xFF\xC0");
    bytes[sof + 5] = static_cast<char>(height >> 8);
    bytes[sof + 6] = static_cast<char>(height);
    bytes[sof + 7] = static_cast<char>(width >> 8);
    bytes[sof + 8] = static_cast<char>(width);
    return bytes;
}

QByteArray jpegWithScans(int scans) {
    JpegLayout layout{32, 16, 3, rgbSamples(twoHalves(0x102030, 0x405060))};
    layout.scanCount = scans;
    return jpegFile(layout);
}

// The first scan names a spectral band beyond 63, which libjpeg refuses as soon as it starts
// that scan: a file refused for its scan count by that message was judged before any decoding.
QByteArray jpegWithScansFirstBroken(int scans) {
    QByteArray bytes = jpegWithScans(scans);
    const qsizetype sos = bytes.indexOf("\xFF\xDA");
    const int components = static_cast<quint8>(bytes[sos + 4]);
    bytes[sos + 5 + 2 * components + 1] = 64;
    return bytes;
}

const LoadCase kDecoded[] = {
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
};
INSTANTIATE_TEST_SUITE_P(Jpeg, LoadKind, testing::ValuesIn(kDecoded), caseName<LoadCase>);

// libjpeg's own reason follows the number of its message.
const BadCase kRefused[] = {
    {"PNG as JPEG", "a.jpg", pngRgb, startingWith("JPEG-Fehler #")},
    {"empty JPEG", "a.jpg", [] { return QByteArray(); }, startingWith("JPEG-Fehler #")},
    {"JPEG cut in its header", "a.jpg", [] { return jpegRgb(false).left(150); },
     startingWith("JPEG-Fehler #")},
    {"JPEG bomb", "a.jpg", [] { return jpegClaiming(65000, 65000); },
     saying("Bild ist zu groß (65000x65000)")},
    {"JPEG with too many scans", "a.jpg", [] { return jpegWithScans(101); },
     saying("JPEG-Bild hat zu viele Durchgänge (über 100)")},
    {"JPEG with too many scans, refused before decoding", "a.jpg",
     [] { return jpegWithScansFirstBroken(101); },
     saying("JPEG-Bild hat zu viele Durchgänge (über 100)")},
    {"JPEG at the scan limit with a broken scan", "a.jpg",
     [] { return jpegWithScansFirstBroken(100); }, startingWith("JPEG-Fehler #")},
};
INSTANTIATE_TEST_SUITE_P(Jpeg, BadFile, testing::ValuesIn(kRefused), caseName<BadCase>);

const CutShortCase kCutShort[] = {
    {"JPEG RGB", "h.jpg",
     [] {
         return cutAt(jpegFile({64, 64, 3, rgbSamples(pattern(64, 64))}), 0.6);
     }},
};
INSTANTIATE_TEST_SUITE_P(Jpeg, CutShortFile, testing::ValuesIn(kCutShort), caseName<CutShortCase>);

TEST_F(Load, JpegCutInItsDataLoadsWithFill) {
    const editor::Bitmap full = pattern(64, 64);
    const QByteArray bytes = jpegFile({64, 64, 3, rgbSamples(full)});
    const editor::Bitmap picture =
        imageio::loadPicture(put("a.jpg", bytes.left(bytes.size() * 2 / 3)));
    ASSERT_EQ(picture.width(), 64);
    ASSERT_EQ(picture.height(), 64);
    EXPECT_NEAR(static_cast<int>(picture.row(0)[0] & 0xFF), static_cast<int>(full.row(0)[0] & 0xFF),
                8);
}

TEST_F(Load, ProgressiveJpegAtTheScanLimitLoads) {
    const editor::Bitmap picture = imageio::loadPicture(put("a.jpg", jpegWithScans(100)));
    EXPECT_TRUE(samePixels(picture, twoHalves(0x102030, 0x405060), 6));
}

} // namespace
} // namespace fixtures
