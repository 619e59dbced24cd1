#include "LoadFixture.h"

#include <png.h>
#include <zlib.h>

namespace fixtures {
namespace {

// Text that would inflate to far more than the picture, which the decoder has no use for.
QByteArray pngWithCompressedTexts() {
    PngLayout layout{5, 3, PNG_COLOR_TYPE_RGB, 8, false, rgbPngRows(reference())};
    layout.compressedTexts = 16;
    return pngFile(layout);
}

// Columns alternate alpha 255, 0, 128.
QByteArray pngRgba() {
    return pngFile({5, 3, PNG_COLOR_TYPE_RGBA, 8, false, rgbPngRows(reference(), 1)});
}
editor::Bitmap rgbaExpected() {
    return rgbRows({{kRed, kWhite, 0x7F7FFF, kWhite, kWhite},
                    {kGreen, kWhite, 0xFFFFFF, kRed, kWhite},
                    {kBlue, kWhite, 0xFF7F7F, kGreen, kWhite}});
}

QByteArray pngGray(int transparentGray) {
    PngLayout layout{5, 1, PNG_COLOR_TYPE_GRAY, 8, false, {{0, 64, 128, 200, 255}}};
    layout.transparentGray = transparentGray;
    return pngFile(layout);
}

QByteArray pngGrayAlpha() {
    return pngFile({3, 1, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, {{0, 255, 0, 0, 0, 128}}});
}

QByteArray pngGray1() {
    return pngFile({5, 2, PNG_COLOR_TYPE_GRAY, 1, false, {{0b10100000}, {0b01011000}}});
}

QByteArray pngPalette(int bits, bool clearGreen) {
    PngLayout layout{5, 3, PNG_COLOR_TYPE_PALETTE, bits, false, indexRows(bits), kPalette};
    if (clearGreen) {
        layout.paletteAlpha = {255, 0};
    }
    return pngFile(layout);
}

QByteArray pngRgb16() {
    return pngFile({2,
                    1,
                    PNG_COLOR_TYPE_RGB,
                    16,
                    false,
                    {{0xAB, 0xAB, 0x12, 0x12, 0xFF, 0xFF, 0x00, 0x00, 0x80, 0x80, 0x34, 0x34}}});
}

QByteArray pngInterlaced() {
    return pngFile({9, 9, PNG_COLOR_TYPE_RGB, 8, true, rgbPngRows(pattern(9, 9))});
}

// A size patched into a file's header, with the PNG chunk's CRC made right again.
QByteArray pngClaiming(std::uint32_t width, std::uint32_t height) {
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

const LoadCase kDecoded[] = {
    {"PNG RGB", "a.png", pngRgb, reference},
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
    {"PNG palette 8-bit", "a.png", [] { return pngPalette(8, false); }, reference},
    {"PNG palette 4-bit tRNS", "a.png", [] { return pngPalette(4, true); }, referenceGreenClear},
    {"PNG 16-bit", "a.png", pngRgb16,
     [] {
         return rgbRows({{0xAB12FF, 0x008034}});
     }},
    {"PNG interlaced", "a.png", pngInterlaced, [] { return pattern(9, 9); }},
    {"PNG with compressed texts", "a.png", pngWithCompressedTexts, reference},
};
INSTANTIATE_TEST_SUITE_P(Png, LoadKind, testing::ValuesIn(kDecoded), caseName<LoadCase>);

const AlphaCase kTransparent[] = {
    {"PNG RGBA", "a.png", pngRgba, AlphaCase::Alphas(3, {255, 0, 128, 255, 0})},
    {"PNG grey tRNS", "a.png", [] { return pngGray(64); }, {{255, 0, 255, 255, 255}}},
    {"PNG grey+alpha", "a.png", pngGrayAlpha, {{255, 0, 128}}},
    {"PNG palette tRNS",
     "a.png",
     [] { return pngPalette(4, true); },
     {{255, 0, 255, 255, 255}, {0, 255, 255, 255, 0}, {255, 255, 255, 0, 255}}},
};
INSTANTIATE_TEST_SUITE_P(Png, SlotTransparency, testing::ValuesIn(kTransparent),
                         caseName<AlphaCase>);

const BadCase kRefused[] = {
    {"JPEG as PNG", "a.png", [] { return jpegRgb(false); }, saying("PNG-Bild ist ungültig")},
    {"empty PNG", "a.png", [] { return QByteArray(); }, saying("PNG-Bild ist ungültig")},
    {"PNG cut in its header", "a.png", [] { return pngRgb().left(20); },
     saying("PNG-Bild ist ungültig")},
    {"PNG cut in its data", "a.png", [] { return pngInterlaced().left(60); },
     saying("PNG-Bild ist ungültig")},
    {"PNG bomb", "a.png", [] { return pngClaiming(100000, 100000); },
     saying("Bild ist zu groß (100000x100000)")},
    {"PNG one side too long", "a.png", [] { return pngClaiming(20000, 1); },
     saying("Bild ist zu groß (20000x1)")},
};
INSTANTIATE_TEST_SUITE_P(Png, BadFile, testing::ValuesIn(kRefused), caseName<BadCase>);

const CutShortCase kCutShort[] = {
    {"PNG RGB", "i.png",
     [] {
         return cutAt(pngFile({64, 64, PNG_COLOR_TYPE_RGB, 8, true, rgbPngRows(pattern(64, 64))}),
                      0.6);
     }},
};
INSTANTIATE_TEST_SUITE_P(Png, CutShortFile, testing::ValuesIn(kCutShort), caseName<CutShortCase>);

} // namespace
} // namespace fixtures
