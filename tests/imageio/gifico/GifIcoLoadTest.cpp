#include "LoadFixture.h"

#include <zlib.h>

namespace fixtures {
namespace {

QByteArray gif64() {
    Bytes indices(64 * 64);
    for (std::size_t i = 0; i < indices.size(); ++i) {
        indices[i] = static_cast<std::uint8_t>(i % 3);
    }
    return gifFile(64, 64, kPalette, indices);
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
    QByteArray icon("\0\0\1\0\1\0", 6);
    const char entry[] = {16, 16, 0, 0, 1, 0, 32, 0};
    icon.append(entry, 8);
    for (const quint32 value : {quint32(png.size()), quint32(6 + 16)}) {
        for (int i = 0; i < 4; ++i) {
            icon.append(static_cast<char>(value >> (8 * i)));
        }
    }
    return icon + png;
}

const LoadCase kDecoded[] = {
    {"GIF", "a.gif", [] { return gifFile(5, 3, kPalette, kIndices); }, reference},
    {"GIF transparent", "a.GIF", [] { return gifFile(5, 3, kPalette, kIndices, 1); },
     referenceGreenClear},
    {"ICO with alpha", "a.ico", [] { return viaQt(referenceImage(QImage::Format_ARGB32), "ico"); },
     transparentCornerExpected},
};
INSTANTIATE_TEST_SUITE_P(GifIco, LoadKind, testing::ValuesIn(kDecoded), caseName<LoadCase>);

const AlphaCase kTransparent[] = {
    {"GIF transparent",
     "a.gif",
     [] { return gifFile(5, 3, kPalette, kIndices, 1); },
     {{255, 0, 255, 255, 255}, {0, 255, 255, 255, 0}, {255, 255, 255, 0, 255}}},
    {"ICO with alpha",
     "a.ico",
     [] { return viaQt(referenceImage(QImage::Format_ARGB32), "ico"); },
     {{255, 0, 128, 255, 255}, {255, 255, 255, 255, 255}, {255, 255, 255, 255, 255}}},
};
INSTANTIATE_TEST_SUITE_P(GifIco, SlotTransparency, testing::ValuesIn(kTransparent),
                         caseName<AlphaCase>);

const BadCase kRefused[] = {
    {"PNG as GIF", "a.gif", pngRgb, saying("GIF-Bild ist ungültig")},
    {"PNG as ICO", "a.ico", pngRgb, saying("Symbol ist ungültig")},
    {"ICO around a huge PNG", "a.ico", iconAroundAHugePng,
     saying("Bild ist zu groß (12000x10000)")},
    {"GIF cut in its data", "a.gif", [] { return cutAt(gif64(), 0.6); },
     saying("GIF-Bild ist ungültig")},
    {"ICO cut short", "a.ico", [] { return cutAt(viaQt(image64(), "ico"), 0.6); },
     saying("Symbol ist ungültig")},
    {"GIF bomb", "a.gif", [] { return gifFile(65535, 65535, kPalette, kIndices); },
     saying("Bild ist zu groß (65535x65535)")},
};
INSTANTIATE_TEST_SUITE_P(GifIco, BadFile, testing::ValuesIn(kRefused), caseName<BadCase>);

const CutShortCase kCutShort[] = {
    {"GIF", "e.gif", [] { return cutAt(gif64(), 0.6); }},
    {"ICO", "g.ico", [] { return cutAt(viaQt(image64(), "ico"), 0.6); }},
};
INSTANTIATE_TEST_SUITE_P(GifIco, CutShortFile, testing::ValuesIn(kCutShort),
                         caseName<CutShortCase>);

} // namespace
} // namespace fixtures
